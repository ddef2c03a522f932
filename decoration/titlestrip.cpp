// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlestrip.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

namespace TitleStrip {

namespace {

constexpr qreal stripHeight = 28;
constexpr qreal frameWidth = 1;
// The close box is a square centred in the strip's height, as far from the right edge as
// from the top, so that it reads as the strip's last element.
constexpr qreal closeBoxSize = 20;
constexpr qreal closeBoxInset = (stripHeight - closeBoxSize) / 2;
constexpr qreal crossSize = 8;
constexpr qreal crossPenWidth = 1.5;
// The window icon is drawn 32 pixels wide: at 200 % that is the picture's own size.
constexpr qreal iconSize = 16;
constexpr qreal iconInset = (stripHeight - iconSize) / 2;
constexpr int captionPixelSize = 14;
constexpr qreal captionGap = 8;

// A warm light grey beside the clock's wood, the same whether the window is active or not.
constexpr QColor stripTop(0xf1, 0xee, 0xe9);
constexpr QColor stripBottom(0xe0, 0xdb, 0xd3);
constexpr QColor frameColour(0x8f, 0x88, 0x7e);
constexpr QColor ink(0x1f, 0x1b, 0x18);
constexpr QColor closeBoxColour(0xcb, 0xc3, 0xb8);
constexpr QColor closeBoxPressedColour(0xa9, 0x9f, 0x92);

} // namespace

QMarginsF margins()
{
    return {frameWidth, stripHeight, frameWidth, frameWidth};
}

QRectF closeBox(QSizeF surface)
{
    return {surface.width() - frameWidth - closeBoxInset - closeBoxSize, closeBoxInset,
            closeBoxSize, closeBoxSize};
}

Part partAt(QPointF point, QSizeF surface)
{
    const QRectF content = QRectF(QPointF(), surface).marginsRemoved(margins());
    // Half-open rectangles, so that a point on a shared edge belongs to one part only.
    const auto inside = [point](const QRectF &r) {
        return point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() &&
               point.y() < r.bottom();
    };
    if (inside(content))
        return Part::Content;
    if (inside(closeBox(surface)))
        return Part::CloseBox;
    if (point.y() < stripHeight)
        return Part::Caption;
    return Part::Frame;
}

void paint(QPainter &painter, QSizeF surface, const QString &caption, const QIcon &icon)
{
    const QRectF strip(0, 0, surface.width(), stripHeight);

    // The frame first, as plain rectangles on whole logical pixels: at any buffer scale they
    // cover whole device pixels, with no blurred edge.
    painter.fillRect(QRectF(0, 0, frameWidth, surface.height()), frameColour);
    painter.fillRect(QRectF(surface.width() - frameWidth, 0, frameWidth, surface.height()),
                     frameColour);
    painter.fillRect(QRectF(0, surface.height() - frameWidth, surface.width(), frameWidth),
                     frameColour);
    painter.fillRect(QRectF(0, 0, surface.width(), frameWidth), frameColour);
    QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
    gradient.setColorAt(0, stripTop);
    gradient.setColorAt(1, stripBottom);
    painter.fillRect(strip.adjusted(frameWidth, frameWidth, -frameWidth, 0), gradient);

    qreal captionLeft = frameWidth + captionGap;
    if (!icon.isNull()) {
        const QRectF iconPlace(frameWidth + iconInset, iconInset, iconSize, iconSize);
        icon.paint(&painter, iconPlace.toRect());
        captionLeft = iconPlace.right() + captionGap;
    }

    const QRectF box = closeBox(surface);
    if (!caption.isEmpty()) {
        // The desktop's own typeface, as on the title bars it draws, whatever the application's.
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(captionPixelSize);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(ink);
        // Centred on the whole strip, as long as it keeps clear of the icon and the box.
        const qreal room = box.left() - captionGap - captionLeft;
        const QFontMetricsF metrics(font);
        const QString shown = metrics.elidedText(caption, Qt::ElideRight, room);
        const qreal width = metrics.horizontalAdvance(shown);
        const qreal left =
            qBound(captionLeft, (surface.width() - width) / 2, box.left() - captionGap - width);
        painter.drawText(QRectF(left, 0, width, stripHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         shown);
    }

    paintCloseBox(painter, box, false);
}

void paintCloseBox(QPainter &painter, QRectF box, bool pressed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box, 3, 3);
    painter.fillPath(boxShape, pressed ? closeBoxPressedColour : closeBoxColour);
    const QRectF cross(box.center() - QPointF(crossSize, crossSize) / 2,
                       QSizeF(crossSize, crossSize));
    painter.setPen(QPen(ink, crossPenWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
    painter.restore();
}

} // namespace TitleStrip
