// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlestripchoice.h"

#include <QByteArray>
#include <QtGlobal>

// The plugin itself comes with this library, linked in statically: Qt's plugin loader offers
// it to the Wayland client beside any decoration installed on the system.

void chooseTitleStrip()
{
    // Qt's own decorations draw minimise and maximise boxes whatever the window asks for, and
    // Qt would pick one of them (the first it finds, or on GNOME Adwaita) unless told.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION"))
        qputenv("QT_WAYLAND_DECORATION", "tirvalend-strip");
}
