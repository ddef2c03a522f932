// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlestrip.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using TitleStrip::Part;

Q_DECLARE_METATYPE(TitleStrip::Part)

namespace {

// The clock's content, 479 by 281 logical pixels, and the surface around it.
const QSizeF content(479, 281);

QSizeF surfaceSize()
{
    return content.grownBy(TitleStrip::margins());
}

// A window icon of 32 by 32 pixels in a one-pixel checkerboard: any resampling blurs it.
QIcon checkerIcon()
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? 0xff000000 : 0xffffffff);
    return QIcon(QPixmap::fromImage(picture));
}

// The surface as Qt's Wayland client hands it to the decoration: device pixels, transparent,
// its pixel ratio the buffer scale.
QImage paintedStrip(qreal scale, const QIcon &icon = QIcon())
{
    const QSizeF surface = surfaceSize();
    QImage image((surface * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TitleStrip::paint(painter, surface, u"Tirvalend"_s, icon);
    painter.end();
    return image;
}

int grey(QRgb pixel)
{
    return qGray(pixel);
}

// The columns of a band, [left, right) by [top, bottom), that differ in some row from the
// band's colour at its left end in that row; runs of such columns, each one control, as their
// first and last columns.
QList<QPair<int, int>> markedRuns(const QImage &image, int left, int right, int top, int bottom)
{
    QList<QPair<int, int>> runs;
    bool inRun = false;
    for (int column = left; column < right; ++column) {
        bool marked = false;
        for (int row = top; row < bottom && !marked; ++row)
            marked = qAbs(grey(image.pixel(column, row)) - grey(image.pixel(left, row))) > 16;
        if (marked && !inRun)
            runs.append({column, column});
        if (marked)
            runs.last().second = column;
        inRun = marked;
    }
    return runs;
}

// The first pixel of an area, row by row, that is not transparent. Searched for before any
// check, since a check's message is made for every pixel it is asked about.
std::optional<QPoint> firstPainted(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

class TestTitleStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marginsLeaveTheContentItsSize();
    void partAt_data();
    void partAt();
    void contentIsLeftAlone_data();
    void contentIsLeftAlone();
    void oneControlAtTheRightEnd_data();
    void oneControlAtTheRightEnd();
    void frameCoversWholeDevicePixels_data();
    void frameCoversWholeDevicePixels();
    void iconIsDrawnFromItsOwnPixels();
    void captionIsDarkAndCentred_data();
    void captionIsDarkAndCentred();
};

void TestTitleStrip::marginsLeaveTheContentItsSize()
{
    const QMarginsF margins = TitleStrip::margins();
    QCOMPARE(surfaceSize(), QSizeF(481, 310));
    // Whole logical pixels, which Qt's Wayland client takes as integers.
    QCOMPARE(margins.toMargins().toMarginsF(), margins);
}

void TestTitleStrip::partAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Part>("part");

    const QRectF box = TitleStrip::closeBox(surfaceSize());
    QTest::addRow("strip's left end") << QPointF(0, 0) << Part::Caption;
    QTest::addRow("strip's middle") << QPointF(240, 14) << Part::Caption;
    QTest::addRow("strip's last row") << QPointF(240, 27.9) << Part::Caption;
    QTest::addRow("left of the close box") << QPointF(box.left() - 0.1, 14) << Part::Caption;
    QTest::addRow("close box's left edge") << QPointF(box.left(), box.top()) << Part::CloseBox;
    QTest::addRow("close box's centre") << box.center() << Part::CloseBox;
    QTest::addRow("close box's far corner")
        << box.bottomRight() - QPointF(0.1, 0.1) << Part::CloseBox;
    QTest::addRow("right of the close box") << QPointF(box.right(), 14) << Part::Caption;
    QTest::addRow("above the close box") << QPointF(box.center().x(), 0) << Part::Caption;
    QTest::addRow("below the close box") << QPointF(box.center().x(), 27) << Part::Caption;
    QTest::addRow("content's first pixel") << QPointF(1, 28) << Part::Content;
    QTest::addRow("content's last pixel") << QPointF(479.9, 308.9) << Part::Content;
    QTest::addRow("left frame") << QPointF(0.5, 100) << Part::Frame;
    QTest::addRow("right frame") << QPointF(480.5, 100) << Part::Frame;
    QTest::addRow("bottom frame") << QPointF(240, 309.5) << Part::Frame;
    QTest::addRow("bottom right corner") << QPointF(480.9, 309.9) << Part::Frame;
}

void TestTitleStrip::partAt()
{
    QFETCH(QPointF, point);
    QFETCH(Part, part);
    QCOMPARE(TitleStrip::partAt(point, surfaceSize()), part);
}

void TestTitleStrip::contentIsLeftAlone_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addRow("scale 1") << 1.0;
    QTest::addRow("scale 1.5") << 1.5;
    QTest::addRow("scale 2") << 2.0;
}

// Qt draws the clock over the content afterwards; the strip must not reach into it.
void TestTitleStrip::contentIsLeftAlone()
{
    QFETCH(qreal, scale);
    const QImage image = paintedStrip(scale, checkerIcon());
    const QRectF inside = QRectF(QPointF(), surfaceSize()).marginsRemoved(TitleStrip::margins());
    const QRect device(qCeil(inside.left() * scale), qCeil(inside.top() * scale),
                       qFloor(inside.width() * scale), qFloor(inside.height() * scale));
    const std::optional<QPoint> painted = firstPainted(image, device);
    QVERIFY2(!painted, qPrintable(u"painted at %1,%2"_s.arg(painted.value_or(QPoint()).x())
                                      .arg(painted.value_or(QPoint()).y())));
}

void TestTitleStrip::oneControlAtTheRightEnd_data()
{
    contentIsLeftAlone_data();
}

// Right of the caption the strip holds the close box and nothing else (Qt's own decoration
// has minimise and maximise there too), and the box ends near the strip's right end.
void TestTitleStrip::oneControlAtTheRightEnd()
{
    QFETCH(qreal, scale);
    const QImage image = paintedStrip(scale);
    const int stripBottom = qFloor(TitleStrip::margins().top() * scale);
    const int frame = qCeil(scale);
    const auto runs =
        markedRuns(image, image.width() * 2 / 3, image.width() - frame, frame, stripBottom);
    QCOMPARE(runs.size(), 1);
    const QRectF box = TitleStrip::closeBox(surfaceSize());
    QVERIFY(qAbs(runs[0].first - box.left() * scale) <= 1);
    QVERIFY(qAbs(runs[0].second + 1 - box.right() * scale) <= 1);
    QVERIFY(image.width() - runs[0].second < 12 * scale);
}

void TestTitleStrip::frameCoversWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addRow("scale 1") << 1.0;
    QTest::addRow("scale 2") << 2.0;
}

// The frame is one logical pixel: one device pixel at 100 %, two at 200 %, each of the frame's
// own colour, with no half-covered pixel blurring its inner edge.
void TestTitleStrip::frameCoversWholeDevicePixels()
{
    QFETCH(qreal, scale);
    const QImage image = paintedStrip(scale);
    const int width = int(scale);
    const int row = image.height() / 2;
    const QRgb frame = image.pixel(0, row);
    QCOMPARE(qAlpha(frame), 255);
    for (int x = 0; x < width; ++x) {
        QCOMPARE(image.pixel(x, row), frame);
        QCOMPARE(image.pixel(image.width() - 1 - x, row), frame);
        QCOMPARE(image.pixel(image.width() / 2, image.height() - 1 - x), frame);
    }
    QCOMPARE(qAlpha(image.pixel(width, row)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1 - width, row)), 0);
}

// At 200 % the 32-pixel icon fills its 16 logical pixels one to one: the checkerboard comes
// through unblurred, every pixel black or white.
void TestTitleStrip::iconIsDrawnFromItsOwnPixels()
{
    const QImage image = paintedStrip(2, checkerIcon());
    int blacks = 0;
    QRect found;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 80; ++x)
            if (image.pixel(x, y) == 0xff000000) {
                ++blacks;
                found |= QRect(x, y, 1, 1);
            }
    QCOMPARE(blacks, 32 * 32 / 2);
    QCOMPARE(found.size(), QSize(32, 32));
    for (int y = found.top(); y <= found.bottom(); ++y)
        for (int x = found.left(); x <= found.right(); ++x)
            QCOMPARE(image.pixel(x, y),
                     (x + y - found.left() - found.top()) % 2 ? 0xff000000u : 0xffffffffu);
}

void TestTitleStrip::captionIsDarkAndCentred_data()
{
    frameCoversWholeDevicePixels_data();
}

void TestTitleStrip::captionIsDarkAndCentred()
{
    QFETCH(qreal, scale);
    const QImage image = paintedStrip(scale);
    const QRect box = QRectF(TitleStrip::closeBox(surfaceSize()).topLeft() * scale,
                             TitleStrip::closeBox(surfaceSize()).size() * scale)
                          .toRect();
    int darkest = 255;
    QRect ink;
    for (int y = 0; y < int(TitleStrip::margins().top() * scale); ++y)
        for (int x = 0; x < box.left() - 1; ++x)
            if (const int value = grey(image.pixel(x, y)); value < 96) {
                darkest = qMin(darkest, value);
                ink |= QRect(x, y, 1, 1);
            }
    QVERIFY2(darkest < 48, qPrintable(u"darkest caption pixel %1"_s.arg(darkest)));
    QVERIFY(ink.width() > 40 * scale);
    QVERIFY(qAbs(ink.center().x() - image.width() / 2) < 4 * scale);
}

QTEST_MAIN(TestTitleStrip)
#include "tst_titlestrip.moc"
