// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QImageReader>

// Builds resource paths from names fixed at compile time, and decodes a picture from such a path.
QString Pictures::background()
{
    return QStringLiteral(":/" TIRVALEND_BACKGROUND);
}

QString Pictures::backgroundDoubleDensity()
{
    return QStringLiteral(":/" TIRVALEND_BACKGROUND_2X);
}

QString Pictures::backgroundFor(qreal devicePixelRatio)
{
    // A ratio of 1.25 already takes the double picture; exactly 1 takes the plain one.
    return devicePixelRatio > 1 ? backgroundDoubleDensity() : background();
}

QString Pictures::windowIcon()
{
    return QStringLiteral(":/" TIRVALEND_WINDOW_ICON);
}

QImage Pictures::read(const QString &picture)
{
    QImageReader reader(picture, "png");
    reader.setAutoDetectImageFormat(false);
    // A null image when the picture cannot be read.
    return reader.read();
}
