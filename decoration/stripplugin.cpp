// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtdecorationapi.h"
#include "stripdecoration.h"

// Offers the title strip to Qt's Wayland client under the key in stripplugin.json. The
// plugin is compiled into the program (a static plugin): the program loads no files.
class StripDecorationPlugin : public QtWaylandClient::QWaylandDecorationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "stripplugin.json")

public:
    QtWaylandClient::QWaylandAbstractDecoration *create(const QString &key,
                                                        const QStringList &parameters) override
    {
        Q_UNUSED(key);
        Q_UNUSED(parameters);
        return new StripDecoration;
    }
};

#include "stripplugin.moc"
