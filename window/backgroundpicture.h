// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>

// The window's background as the screen it is on shows it. Only the density that screen uses
// is read, when the window is first painted there: a move to a screen of another scale reads
// the other one then.
class BackgroundPicture
{
public:
    const QPixmap &at(qreal devicePixelRatio);

private:
    qreal m_ratio = 0;
    QPixmap m_pixmap;
};
