// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <cstdint>

class QPainter;
class QPainterPath;

// The colours of one kind of wood, and how close its grain lines run.
struct WoodTone
{
    QColor base;
    QColor grainDark;
    QColor grainLight;
    double spacing = 2.5;
};

// Fills shape with a board of wood whose grain runs along the given direction.
// The same seed always gives the same board.
void paintWood(QPainter &painter, const QPainterPath &shape, const WoodTone &tone,
               std::uint32_t seed, Qt::Orientation grain = Qt::Horizontal);
