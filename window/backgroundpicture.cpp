// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backgroundpicture.h"

#include "pictures.h"
#include "windowlayout.h"

#include <QIcon>

const QPixmap &BackgroundPicture::at(qreal devicePixelRatio)
{
    if (devicePixelRatio != m_ratio) {
        const QImage picture = Pictures::read(Pictures::backgroundFor(devicePixelRatio));
        // The icon engine fits the picture to scales between the two densities, as it did when
        // it held both.
        m_pixmap =
            QIcon(QPixmap::fromImage(picture)).pixmap(WindowLayout::pictureSize, devicePixelRatio);
        m_ratio = devicePixelRatio;
    }
    return m_pixmap;
}
