// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backgroundpainter.h"

#include "noise.h"
#include "windowlayout.h"
#include "woodgrain.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

using WindowLayout::pictureSize;

// The window places its widgets on these exact pixels.
constexpr std::array<QRect, 2> dialWhites = {WindowLayout::sides[0].dialWhite,
                                             WindowLayout::sides[1].dialWhite};
constexpr std::array<QRect, 2> switchButtons = {WindowLayout::sides[0].switchButton.place,
                                                WindowLayout::sides[1].switchButton.place};
constexpr QRect stopButton = WindowLayout::stopButton.place;

// Bands of the case, top to bottom.
constexpr double topBandEnd = 74;
constexpr double faceStart = 80;
constexpr double faceEnd = 250;
constexpr double baseStart = 255;

// The wooden frame around both windows, and its tab holding the stop button.
constexpr QRectF frameBoard(8, 99, 457, 137);
constexpr QRectF stopTab(176, 200, 113, 74);
constexpr double bevelDepth = 5;

const WoodTone darkWood{QColor(0x3b, 0x24, 0x15), QColor(0x1e, 0x10, 0x08),
                        QColor(0x5e, 0x3b, 0x24), 2.2};
const WoodTone frameWood{QColor(0x8e, 0x56, 0x2b), QColor(0x52, 0x2c, 0x10),
                         QColor(0xb8, 0x7c, 0x42), 1.9};

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath roundedPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A dial window as cut into the frame: the white area with its black line.
QRectF windowHole(const QRect &white)
{
    return QRectF(white).adjusted(-1, -1, 1, 1);
}

QRectF bevelOuterEdge(const QRect &white)
{
    return windowHole(white).adjusted(-bevelDepth, -bevelDepth, bevelDepth, bevelDepth);
}

// The upright pieces of the frame: left end, middle post, right end.
std::array<QRectF, 3> frameUprights()
{
    const QRectF left = bevelOuterEdge(dialWhites[0]);
    const QRectF right = bevelOuterEdge(dialWhites[1]);
    return {QRectF(frameBoard.left(), frameBoard.top(), left.left() - frameBoard.left(),
                   frameBoard.height()),
            QRectF(left.right(), left.top(), right.left() - left.right(), left.height()),
            QRectF(right.right(), frameBoard.top(), frameBoard.right() - right.right(),
                   frameBoard.height())};
}

QPainterPath frameShape()
{
    return roundedPath(frameBoard, 9).united(roundedPath(stopTab, 12)).simplified();
}

// Darkens the outer columns a little so the case reads as rounded.
void paintSideShading(QPainter &painter, const QRectF &area)
{
    QLinearGradient shading(area.topLeft(), area.topRight());
    shading.setColorAt(0.0, QColor(0, 0, 0, 90));
    shading.setColorAt(0.06, QColor(0, 0, 0, 0));
    shading.setColorAt(0.94, QColor(0, 0, 0, 0));
    shading.setColorAt(1.0, QColor(0, 0, 0, 90));
    painter.fillRect(area, shading);
}

// A rounded lip between two parts of the case: a lit top edge, a shaded foot.
void paintMoulding(QPainter &painter, const QRectF &area)
{
    QLinearGradient lip(area.topLeft(), area.bottomLeft());
    lip.setColorAt(0.0, QColor(0x8a, 0x5b, 0x36));
    lip.setColorAt(0.35, QColor(0x6b, 0x43, 0x26));
    lip.setColorAt(1.0, QColor(0x24, 0x14, 0x0a));
    painter.fillRect(area, lip);
}

void paintCaseTop(QPainter &painter)
{
    const QRectF area(0, 0, pictureSize.width(), topBandEnd);
    paintWood(painter, rectPath(area), darkWood, 11);
    paintSideShading(painter, area);
    paintMoulding(painter, QRectF(0, topBandEnd, pictureSize.width(), faceStart - topBandEnd));
}

// Brushed metal: every half pixel row gets its own faint shade.
void paintFacePlate(QPainter &painter)
{
    const QRectF area(0, faceStart, pictureSize.width(), faceEnd - faceStart);
    painter.fillRect(area, QColor(0xd2, 0xd2, 0xcd));
    int row = 0;
    for (double y = area.top() + 0.25; y < area.bottom(); y += 0.5, ++row) {
        const int shade = 0xd2 + int((noise(5, std::uint32_t(row)) - 0.5) * 14);
        painter.setPen(QPen(QColor(shade, shade, shade - 4), 0.5));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    QLinearGradient shadow(area.topLeft(), area.bottomLeft());
    shadow.setColorAt(0.0, QColor(0, 0, 0, 110));
    shadow.setColorAt(0.06, QColor(0, 0, 0, 0));
    shadow.setColorAt(0.9, QColor(0, 0, 0, 0));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 50));
    painter.fillRect(area, shadow);
    paintSideShading(painter, area);
}

void paintCaseBase(QPainter &painter)
{
    paintMoulding(painter, QRectF(0, faceEnd, pictureSize.width(), baseStart - faceEnd));
    const QRectF area(0, baseStart, pictureSize.width(), pictureSize.height() - baseStart);
    paintWood(painter, rectPath(area), darkWood, 23);
    paintSideShading(painter, area);
}

// A soft shadow under the frame, built from a few widening translucent outlines.
void paintFrameShadow(QPainter &painter, const QPainterPath &shape)
{
    painter.save();
    painter.translate(0, 2.5);
    for (int step = 4; step >= 1; --step) {
        painter.setPen(QPen(QColor(0, 0, 0, 26), 2.0 * step));
        painter.drawPath(shape);
    }
    painter.fillPath(shape, QColor(0, 0, 0, 60));
    painter.restore();
}

// Light falls from above: the frame's upper edge catches it, the lower edge does not.
void paintFrameEdge(QPainter &painter, const QPainterPath &shape)
{
    QLinearGradient edge(0, frameBoard.top(), 0, stopTab.bottom());
    edge.setColorAt(0.0, QColor(0xf0, 0xc8, 0x90, 200));
    edge.setColorAt(0.5, QColor(0x80, 0x50, 0x28, 120));
    edge.setColorAt(1.0, QColor(0x20, 0x10, 0x05, 220));
    painter.strokePath(shape, QPen(QBrush(edge), 1.5));
    painter.strokePath(shape, QPen(QColor(0x1a, 0x0d, 0x05, 160), 0.6));
}

// The slanted walls of a window cut into the frame: four mitred strips laid
// over the wood, shaded where the frame hides them from the light above.
void paintBevel(QPainter &painter, const QRect &white)
{
    const QRectF hole = windowHole(white);
    const QRectF outer = bevelOuterEdge(white);
    const std::array<std::array<QPointF, 4>, 4> walls = {{
        {outer.topLeft(), outer.topRight(), hole.topRight(), hole.topLeft()},
        {outer.topLeft(), hole.topLeft(), hole.bottomLeft(), outer.bottomLeft()},
        {outer.bottomLeft(), hole.bottomLeft(), hole.bottomRight(), outer.bottomRight()},
        {outer.topRight(), outer.bottomRight(), hole.bottomRight(), hole.topRight()},
    }};
    const std::array<QColor, 4> shades = {
        QColor(0x1a, 0x0a, 0x02, 170), QColor(0x1a, 0x0a, 0x02, 95), QColor(0xff, 0xe0, 0xb0, 80),
        QColor(0xff, 0xe0, 0xb0, 30)};
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        painter.setBrush(shades[i]);
        painter.drawPolygon(walls[i].data(), int(walls[i].size()));
    }
}

// A brass ring around a dark well; the window's push button sits in the well.
void paintButtonSocket(QPainter &painter, const QRect &button)
{
    const QRectF ring = QRectF(button).adjusted(-5, -5, 5, 5);
    QLinearGradient brass(ring.topLeft(), ring.bottomLeft());
    brass.setColorAt(0.0, QColor(0xf2, 0xd6, 0x8a));
    brass.setColorAt(0.5, QColor(0xb8, 0x8c, 0x3c));
    brass.setColorAt(1.0, QColor(0x6e, 0x4c, 0x18));
    painter.setPen(QPen(QColor(0x2a, 0x1a, 0x08), 0.8));
    painter.setBrush(brass);
    painter.drawRoundedRect(ring, 7, 7);
    painter.setBrush(QColor(0x17, 0x0d, 0x06));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(button).adjusted(-2, -2, 2, 2), 5, 5);
}

void paintCentrePost(QPainter &painter, QPointF centre)
{
    QRadialGradient brass(centre - QPointF(1, 1), 5);
    brass.setColorAt(0.0, QColor(0xfa, 0xe4, 0xa4));
    brass.setColorAt(1.0, QColor(0x8a, 0x62, 0x22));
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x0a), 0.8));
    painter.setBrush(brass);
    painter.drawEllipse(centre, 4, 4);
    painter.setPen(QPen(QColor(0x4a, 0x30, 0x10), 0.9));
    painter.drawLine(centre + QPointF(-2.5, 0), centre + QPointF(2.5, 0));
}

// Joined like a cabinet door: the uprights show their grain running up, the
// rails theirs running across, with a fine dark seam where they meet.
void paintFrameWood(QPainter &painter, const QPainterPath &shape)
{
    paintWood(painter, shape, frameWood, 37);
    std::uint32_t seed = 41;
    for (const QRectF &upright : frameUprights()) {
        const QPainterPath piece = shape.intersected(rectPath(upright));
        paintWood(painter, piece, frameWood, seed++, Qt::Vertical);
        painter.strokePath(piece, QPen(QColor(0x2a, 0x14, 0x06, 150), 0.6));
    }
}

void paintFrame(QPainter &painter)
{
    const QPainterPath shape = frameShape();
    paintFrameShadow(painter, shape);
    paintFrameWood(painter, shape);
    paintFrameEdge(painter, shape);
    for (const QRect &white : dialWhites)
        paintBevel(painter, white);
    paintCentrePost(painter, frameUprights()[1].center());
}

// Drawn last and without antialiasing: the text fields rely on a pure white
// area inside a one pixel black line, untouched by anything drawn before.
void paintDialWindow(QPainter &painter, const QRect &white)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(white.adjusted(-1, -1, 1, 1), Qt::black);
    painter.fillRect(white, Qt::white);
}

} // namespace

BackgroundPainter::BackgroundPainter(int scale) : m_scale(scale) {}

QImage BackgroundPainter::render() const
{
    QImage image(pictureSize * m_scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
    paintCaseTop(painter);
    paintFacePlate(painter);
    paintCaseBase(painter);
    paintFrame(painter);
    for (const QRect &button : switchButtons)
        paintButtonSocket(painter, button);
    paintButtonSocket(painter, stopButton);
    for (const QRect &white : dialWhites)
        paintDialWindow(painter, white);
    return image;
}
