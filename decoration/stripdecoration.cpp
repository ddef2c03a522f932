// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stripdecoration.h"

#include "titlestrip.h"

#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>
#include <QWindow>

using TitleStrip::Part;

QMargins StripDecoration::margins(MarginsType type) const
{
    // The strip casts no shadow, so none of the margins is shadow.
    if (type == ShadowsOnly)
        return {};
    return TitleStrip::margins().toMargins();
}

QSizeF StripDecoration::surfaceSize() const
{
    return QSizeF(window()->size()).grownBy(TitleStrip::margins());
}

void StripDecoration::paint(QPaintDevice *device)
{
    // Qt hands a picture of the whole surface in device pixels, its pixel ratio set to the
    // buffer scale: the painter draws in logical pixels and lands on whole device pixels.
    QPainter painter(device);
    const QSizeF surface = QSizeF(device->width(), device->height()) / device->devicePixelRatioF();
    TitleStrip::paint(painter, surface, window()->title(), window()->icon());
}

bool StripDecoration::handleMouse(QtWaylandClient::QWaylandInputDevice *inputDevice,
                                  const QPointF &local, const QPointF &global,
                                  Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(global);
    Q_UNUSED(modifiers);
    const Part part = TitleStrip::partAt(local, surfaceSize());
    if (part == Part::CloseBox && isLeftClicked(buttons))
        m_closeBoxPressed = true;
    if (isLeftReleased(buttons)) {
        if (part == Part::CloseBox && m_closeBoxPressed)
            closeWindow();
        m_closeBoxPressed = false;
    }
    // Acts only on a fresh press of the left button; the compositor moves the window from
    // there until the button is released.
    if (part == Part::Caption)
        startMove(inputDevice, buttons);
    // The button state is kept for every event, so that the next one tells a fresh press from
    // a held button, also over the content.
    setMouseButtons(buttons);
    return part != Part::Content;
}

bool StripDecoration::handleTouch(QtWaylandClient::QWaylandInputDevice *inputDevice,
                                  const QPointF &local, const QPointF &global,
                                  QEventPoint::State state, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(global);
    Q_UNUSED(modifiers);
    const Part part = TitleStrip::partAt(local, surfaceSize());
    if (state != QEventPoint::Pressed || part == Part::Content)
        return false;
    if (part == Part::CloseBox) {
        closeWindow();
    } else if (part == Part::Caption) {
        // A touch has no buttons: it starts a move as a fresh left press would.
        setMouseButtons(Qt::NoButton);
        startMove(inputDevice, Qt::LeftButton);
    }
    return true;
}

void StripDecoration::closeWindow()
{
    // As the desktop's own close box does, and later: closing now would take the window, and
    // with it this decoration, away in the middle of Qt's handling of the click.
    QWindow *target = window();
    QMetaObject::invokeMethod(
        target, [target] { target->close(); }, Qt::QueuedConnection);
}
