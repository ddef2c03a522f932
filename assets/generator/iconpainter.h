// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// Draws the program's icon, a double clock in miniature, as vector shapes so
// every size is sharp. The drawing is laid out on a 32 by 32 grid.
class IconPainter
{
public:
    explicit IconPainter(int size);

    QImage render() const;

private:
    int m_size;
};
