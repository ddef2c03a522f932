// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// Draws the clock window's backdrop: a wooden double clock case whose two
// white windows are where the time fields sit.
class BackgroundPainter
{
public:
    // scale 2 draws the same picture for screens with twice the pixel density.
    explicit BackgroundPainter(int scale);

    QImage render() const;

private:
    int m_scale;
};
