// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two classes of Qt's Wayland client that a decoration plugin derives from. They are not
// public API: their layout may change with any Qt release, which is why the build accepts only
// the Qt it was checked against and the Debian package depends on that exact Qt (see
// CMakeLists.txt here and in packaging/).
//
// Where the system has Qt's private headers for them (Debian 13's qt6-wayland-private-dev),
// they are used. Debian 12 packages no private headers of QtWaylandClient, though its
// libQt6WaylandClient exports both classes; for it they are declared here, member for member
// and virtual function for virtual function in Qt's order, as they stand in Qt 6.4.2 (and,
// unchanged, up to 6.8). Q_OBJECT only declares what the library defines; this header is kept
// from moc, which would define it a second time.

#if TIRVALEND_QT_WAYLAND_PRIVATE_HEADERS

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>

#else

#include <QEventPoint>
#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QtPlugin>
#include <QtWaylandClient/qtwaylandclientglobal.h>

QT_BEGIN_NAMESPACE

class QWindow;
class QPaintDevice;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandInputDevice;

class Q_WAYLANDCLIENT_EXPORT QWaylandAbstractDecoration : public QObject
{
    Q_OBJECT

public:
    enum MarginsType { Full, ShadowsExcluded, ShadowsOnly };

    QWaylandAbstractDecoration();
    ~QWaylandAbstractDecoration() override;

    void setWaylandWindow(QWaylandWindow *window);
    QWaylandWindow *waylandWindow() const;

    void update();
    bool isDirty() const;

    virtual QMargins margins(MarginsType marginsType = Full) const = 0;

    QWindow *window() const;
    const QImage &contentImage();

    virtual bool handleMouse(QWaylandInputDevice *inputDevice, const QPointF &local,
                             const QPointF &global, Qt::MouseButtons b,
                             Qt::KeyboardModifiers mods) = 0;
    virtual bool handleTouch(QWaylandInputDevice *inputDevice, const QPointF &local,
                             const QPointF &global, QEventPoint::State state,
                             Qt::KeyboardModifiers mods) = 0;

protected:
    virtual void paint(QPaintDevice *device) = 0;

    void setMouseButtons(Qt::MouseButtons mb);

    void startResize(QWaylandInputDevice *inputDevice, Qt::Edges edges, Qt::MouseButtons buttons);
    void startMove(QWaylandInputDevice *inputDevice, Qt::MouseButtons buttons);
    void showWindowMenu(QWaylandInputDevice *inputDevice);

    bool isLeftClicked(Qt::MouseButtons newMouseButtonState);
    bool isRightClicked(Qt::MouseButtons newMouseButtonState);
    bool isLeftReleased(Qt::MouseButtons newMouseButtonState);
    // Its data lives in the private object QObject keeps (Q_DECLARE_PRIVATE): the class adds
    // no member of its own, so a derived class's members follow QObject's.
};

#define QWaylandDecorationFactoryInterface_iid                                                     \
    "org.qt-project.Qt.WaylandClient.QWaylandDecorationFactoryInterface.5.4"

class Q_WAYLANDCLIENT_EXPORT QWaylandDecorationPlugin : public QObject
{
    Q_OBJECT

public:
    explicit QWaylandDecorationPlugin(QObject *parent = nullptr);
    ~QWaylandDecorationPlugin() override;

    virtual QWaylandAbstractDecoration *create(const QString &key,
                                               const QStringList &paramList) = 0;
};

} // namespace QtWaylandClient

QT_END_NAMESPACE

#endif
