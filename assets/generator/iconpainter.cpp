// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "iconpainter.h"

#include "woodgrain.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double gridSize = 32;
constexpr QRectF caseBody(1.5, 10.5, 29, 18);

const WoodTone caseWood{QColor(0x9a, 0x63, 0x32), QColor(0x62, 0x39, 0x18),
                        QColor(0xc0, 0x86, 0x4c), 1.6};

// Where each dial sits and where its hands point, in clock minutes (0 to 60).
struct Dial
{
    QPointF centre;
    double hourHand;
    double minuteHand;
};

constexpr std::array<Dial, 2> dials = {{{{9.5, 19.5}, 45, 0}, {{22.5, 19.5}, 15, 0}}};

QPointF handEnd(QPointF centre, double minutes, double length)
{
    const double angle = minutes / 60 * 2 * std::numbers::pi;
    return centre + QPointF(std::sin(angle), -std::cos(angle)) * length;
}

// The two push buttons on top: the left one is pressed down, so the right
// clock is the one running, as on a real board.
void paintButtons(QPainter &painter)
{
    const std::array<QRectF, 2> buttons = {QRectF(6.5, 8, 6, 3), QRectF(19.5, 5.5, 6, 5.5)};
    QLinearGradient brass(0, 5, 0, 11);
    brass.setColorAt(0.0, QColor(0xf2, 0xd6, 0x8a));
    brass.setColorAt(1.0, QColor(0x8a, 0x62, 0x22));
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x0a), 0.8));
    painter.setBrush(brass);
    for (const QRectF &button : buttons)
        painter.drawRoundedRect(button, 1, 1);
}

void paintCase(QPainter &painter)
{
    QPainterPath shape;
    shape.addRoundedRect(caseBody, 3, 3);
    paintWood(painter, shape, caseWood, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x3a, 0x20, 0x0c), 1));
    painter.drawPath(shape);
}

void paintDial(QPainter &painter, const Dial &dial)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(dial.centre, 6, 6);
    // Hands one grid unit wide and upright or level stay sharp at 32 pixels.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(dial.centre, handEnd(dial.centre, dial.hourHand, 3));
    painter.drawLine(dial.centre, handEnd(dial.centre, dial.minuteHand, 4.5));
}

} // namespace

IconPainter::IconPainter(int size) : m_size(size) {}

QImage IconPainter::render() const
{
    QImage image(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_size / gridSize, m_size / gridSize);
    paintButtons(painter);
    paintCase(painter);
    for (const Dial &dial : dials)
        paintDial(painter, dial);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
