// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// Where the tirvalend_assets library puts its pictures in the resource tree.
namespace Pictures {

// The wooden clock case behind the window's widgets.
QString background();
// The same picture drawn at twice the pixel density, for dense screens.
QString backgroundDoubleDensity();
// The one of the two a screen of that device pixel ratio shows: the sharper one wherever a
// logical pixel has more than one device pixel, and only that one is ever read for it.
QString backgroundFor(qreal devicePixelRatio);
// The window's icon, 32 by 32 with a transparent ground.
QString windowIcon();

// Reads one of the pictures above. They are PNG files: the reader is told so, where reading by
// the name alone would first load every image plugin installed to ask each whether it reads
// PNG (GIF, ICO and JPEG ones, with their libraries, on a stock system).
QImage read(const QString &picture);

} // namespace Pictures
