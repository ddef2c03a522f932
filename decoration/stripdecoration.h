// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "qtdecorationapi.h"

#include <QSizeF>

// The title strip (titlestrip.h) as Qt's Wayland client draws and asks it: Qt gives it the
// pointer and touch events that fall outside the clock's content, and a picture of the whole
// surface, at the buffer's scale, to paint it on.
class StripDecoration : public QtWaylandClient::QWaylandAbstractDecoration
{
public:
    QMargins margins(MarginsType type = Full) const override;
    bool handleMouse(QtWaylandClient::QWaylandInputDevice *inputDevice, const QPointF &local,
                     const QPointF &global, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice *inputDevice, const QPointF &local,
                     const QPointF &global, QEventPoint::State state,
                     Qt::KeyboardModifiers modifiers) override;

protected:
    void paint(QPaintDevice *device) override;

private:
    QSizeF surfaceSize() const;
    void closeWindow();

    // A press on the close box closes the window only if it is also released there, as a
    // button does: a press dragged off the box changes nothing.
    bool m_closeBoxPressed = false;
};
