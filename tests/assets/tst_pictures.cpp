// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QImage>
#include <QTest>
#include <optional>

using namespace Qt::Literals::StringLiterals;

// The window lays its time fields over the backdrop's two white windows, so
// those pixels must be exactly where the layout expects them, and the
// pictures must be in the executable, not on disk.
class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void iconStandsOnClearGround();
    void dialWindow_data();
    void dialWindow();
    void densityForScale_data();
    void densityForScale();
    void readAsPng_data();
    void readAsPng();
};

namespace {

// The white areas in the 480 x 336 backdrop; the @2x picture doubles them.
constexpr QRect leftWhite(21, 113, 202, 110);
constexpr QRect rightWhite(250, 113, 202, 110);

QRect scaled(const QRect &rect, int scale)
{
    return QRect(rect.topLeft() * scale, rect.size() * scale);
}

// The first pixel of area, outside of hole, that is not colour.
std::optional<QPoint> strayPixel(const QImage &image, const QRect &area, QRgb colour,
                                 const QRect &hole = QRect())
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!hole.contains(x, y) && image.pixel(x, y) != colour)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

QByteArray describe(const QImage &image, QPoint pixel)
{
    return u"pixel (%1, %2) is #%3"_s.arg(pixel.x())
        .arg(pixel.y())
        .arg(uint(image.pixel(pixel) & 0xffffffu), 6, 16, QChar(u'0'))
        .toUtf8();
}

} // namespace

void TestPictures::format_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<qreal>("pixelRatio");

    QTest::addRow("background") << u":/background.png"_s << QSize(480, 336) << false << 1.0;
    QTest::addRow("background-2x") << u":/background@2x.png"_s << QSize(960, 672) << false << 2.0;
    QTest::addRow("window-icon") << u":/windowicon.png"_s << QSize(32, 32) << true << 1.0;
}

void TestPictures::format()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    QFETCH(qreal, pixelRatio);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
    // The @2x name is what lets Qt pick the sharper picture on dense screens.
    QCOMPARE(image.devicePixelRatio(), pixelRatio);
}

void TestPictures::iconStandsOnClearGround()
{
    const QImage icon(u":/windowicon.png"_s);
    QVERIFY(!icon.isNull());
    const QRect bounds = icon.rect();
    for (const QPoint corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    }
    QCOMPARE(qAlpha(icon.pixel(bounds.center())), 255);
}

void TestPictures::dialWindow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("white");

    QTest::addRow("left-dial") << u":/background.png"_s << 1 << leftWhite;
    QTest::addRow("right-dial") << u":/background.png"_s << 1 << rightWhite;
    QTest::addRow("left-dial-2x") << u":/background@2x.png"_s << 2 << leftWhite;
    QTest::addRow("right-dial-2x") << u":/background@2x.png"_s << 2 << rightWhite;
}

// Pure white inside, and a black line one point wide hugging it all round.
void TestPictures::dialWindow()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QRect, white);

    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const QRect inside = scaled(white, scale);
    const QRect outline = scaled(white.adjusted(-1, -1, 1, 1), scale);

    const std::optional<QPoint> notWhite = strayPixel(image, inside, qRgb(255, 255, 255));
    QVERIFY2(!notWhite, notWhite ? describe(image, *notWhite).constData() : "");
    const std::optional<QPoint> notBlack = strayPixel(image, outline, qRgb(0, 0, 0), inside);
    QVERIFY2(!notBlack, notBlack ? describe(image, *notBlack).constData() : "");
}

void TestPictures::densityForScale_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QString>("picture");

    QTest::addRow("below-one") << 0.75 << Pictures::background();
    QTest::addRow("one") << 1.0 << Pictures::background();
    QTest::addRow("five-quarters") << 1.25 << Pictures::backgroundDoubleDensity();
    QTest::addRow("three-halves") << 1.5 << Pictures::backgroundDoubleDensity();
    QTest::addRow("two") << 2.0 << Pictures::backgroundDoubleDensity();
    QTest::addRow("three") << 3.0 << Pictures::backgroundDoubleDensity();
}

// One picture per scale, the sharper wherever a logical pixel spans more than one device
// pixel; it is the one Qt's icon engine picked from the two for that scale.
void TestPictures::densityForScale()
{
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QString, picture);

    QCOMPARE(Pictures::backgroundFor(devicePixelRatio), picture);
}

void TestPictures::readAsPng_data()
{
    QTest::addColumn<QString>("path");

    QTest::addRow("background") << Pictures::background();
    QTest::addRow("background-2x") << Pictures::backgroundDoubleDensity();
    QTest::addRow("window-icon") << Pictures::windowIcon();
}

// Read as the PNG files they are, the pictures are the images, at the densities, that a reader
// finding the format for itself gives.
void TestPictures::readAsPng()
{
    QFETCH(QString, path);

    const QImage image = Pictures::read(path);
    const QImage byContent(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image, byContent);
    QCOMPARE(image.devicePixelRatio(), byContent.devicePixelRatio());
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
