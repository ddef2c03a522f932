// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "woodgrain.h"

#include "noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

// Paints a shape as wood: paintWood() saves the painter and picks the grain direction, and
// paintBoard() clips to the shape, lays a light-to-dark gradient over its bounding box and strokes
// wavy grain lines across it. Nothing is kept between calls; every variation comes from noise()
// with the seed and the line number. Each line owns four noise indexes, line * 4 to line * 4 + 3:
// grainLine() takes the first three, grainPen() the last.
QLinearGradient boardShading(const QRectF &area, const WoodTone &tone)
{
    QLinearGradient shading(area.topLeft(), area.bottomLeft());
    shading.setColorAt(0.0, tone.base.lighter(112));
    shading.setColorAt(0.5, tone.base);
    shading.setColorAt(1.0, tone.base.darker(118));
    return shading;
}

// One grain line: two slow waves of different length make it wander like a
// real growth ring instead of repeating visibly.
QPainterPath grainLine(const QRectF &area, double y, std::uint32_t seed, int line)
{
    const std::uint32_t key = std::uint32_t(line) * 4;
    const double phase = noise(seed, key) * 2 * std::numbers::pi;
    const double amplitude = 0.4 + noise(seed, key + 1) * 1.4;
    const double wavelength = 70 + noise(seed, key + 2) * 160;
    const auto pointAt = [&](double x) {
        const double t = x / wavelength * 2 * std::numbers::pi + phase;
        // The second wave is 2.7 times as fast, so the sum repeats only after ten cycles of the
        // first.
        return QPointF(x, y + amplitude * (std::sin(t) + 0.35 * std::sin(2.7 * t + phase)));
    };
    // Starts and ends outside the area so that the clip hides the line's ends.
    QPainterPath path(pointAt(area.left() - 4));
    for (double x = area.left() - 2; x <= area.right() + 4; x += 2)
        path.lineTo(pointAt(x));
    return path;
}

QPen grainPen(const WoodTone &tone, std::uint32_t seed, int line)
{
    // One value drives both opacity (0.15 to 0.6) and width (0.4 to 1.3), so bolder lines are also
    // thicker.
    const double strength = noise(seed, std::uint32_t(line) * 4 + 3);
    QColor colour = line % 3 == 1 ? tone.grainLight : tone.grainDark;
    colour.setAlphaF(0.15 + 0.45 * strength);
    return QPen(colour, 0.4 + 0.9 * strength);
}

void paintBoard(QPainter &painter, const QPainterPath &shape, const WoodTone &tone,
                std::uint32_t seed)
{
    const QRectF area = shape.boundingRect();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.fillRect(area, boardShading(area, tone));
    // Height 74 at spacing 2.2 gives 33 + 2 = 35 lines, from 1.1 above the top to 73.7.
    const int lines = int(area.height() / tone.spacing) + 2;
    for (int line = 0; line < lines; ++line) {
        const double y = area.top() + (line - 0.5) * tone.spacing;
        painter.strokePath(grainLine(area, y, seed, line), grainPen(tone, seed, line));
    }
}

} // namespace

void paintWood(QPainter &painter, const QPainterPath &shape, const WoodTone &tone,
               std::uint32_t seed, Qt::Orientation grain)
{
    painter.save();
    if (grain == Qt::Horizontal) {
        paintBoard(painter, shape, tone, seed);
    } else {
        // Draw a horizontal board in a quarter-turned coordinate system.
        const QTransform turn = QTransform().rotate(90);
        // Combined with the current transform, so the caller's scale survives; the shape is turned
        // back first and so lands where it was.
        painter.setTransform(turn, true);
        paintBoard(painter, turn.inverted().map(shape), tone, seed);
    }
    painter.restore();
}
