// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

class QIcon;
class QPainter;
class QString;

// The title strip the clock draws around its window on Wayland, where it asks the compositor
// for no title bar of its own: the caption and the icon on the left, one close box at the
// right end, and a thin frame. Nothing in it resizes or maximises the window, which has one
// size. Every length is in logical pixels, the widget coordinates Qt gives under any scale;
// the painter scales them to the screen's pixel density itself, so the strip is as sharp at
// 200 % as at 100 %.
namespace TitleStrip {

// What lies under a point of the window's surface.
enum class Part {
    Content,  // the clock itself, which gets its own mouse events
    Caption,  // the strip outside the close box: dragging it moves the window
    CloseBox, // closes the window when clicked
    Frame,    // the thin frame on the other three sides: does nothing
};

// The strip's height, and the frame around the content on the other sides.
QMarginsF margins();
// Where the close box sits on a surface of the given size (content and margins).
QRectF closeBox(QSizeF surface);
Part partAt(QPointF point, QSizeF surface);

// Paints the strip, its close box at rest and the frame of a surface of the given size; leaves
// the content alone.
void paint(QPainter &painter, QSizeF surface, const QString &caption, const QIcon &icon);
// Paints the close box alone into its place, darker while it is held down.
void paintCloseBox(QPainter &painter, QRectF box, bool pressed);

} // namespace TitleStrip
