// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "pictures.h"

#include <QApplication>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

constexpr int scale = 2;

QImage deviceImage(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect inDevicePixels(const QRect &logical)
{
    return QRect(logical.topLeft() * scale, logical.size() * scale);
}

// Bands of the window where only the background shows: above the switch buttons, and
// between them and the fields, across both dials' top outlines.
const QRect bareBands[] = {QRect(0, 0, 479, 23), QRect(0, 50, 479, 102)};

} // namespace

// The window on a screen scaled by two, as a desktop set to 200 % shows it.
class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void twiceTheSize();
    void outlinesAreCrisp_data();
    void outlinesAreCrisp();
    void backgroundIsTheSharpPicture();
    void controlsDrawWhereTheyStand_data();
    void controlsDrawWhereTheyStand();
};

void TestHighDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), qreal(scale));
}

void TestHighDpi::twiceTheSize()
{
    ClockFixture clock;
    clock.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(clock.window.get()));
    QCOMPARE(clock.window->size(), QSize(479, 281));
    QCOMPARE(clock.window->windowHandle()->devicePixelRatio(), qreal(scale));
    const QPixmap shot = clock.window->grab();
    QCOMPARE(shot.devicePixelRatio(), qreal(scale));
    QCOMPARE(shot.size(), QSize(958, 562));
}

void TestHighDpi::outlinesAreCrisp_data()
{
    QTest::addColumn<QPoint>("outline");
    QTest::addColumn<QPoint>("inward");

    // The first device pixel of each 1-pixel outline, which the sharp picture draws 2 pixels
    // wide, and the way into its dial.
    QTest::addRow("left-dial-left") << QPoint(40, 300) << QPoint(1, 0);
    QTest::addRow("left-dial-top") << QPoint(200, 224) << QPoint(0, 1);
    QTest::addRow("left-dial-right") << QPoint(447, 300) << QPoint(-1, 0);
    QTest::addRow("left-dial-bottom") << QPoint(300, 447) << QPoint(0, -1);
    QTest::addRow("right-dial-left") << QPoint(498, 300) << QPoint(1, 0);
    QTest::addRow("right-dial-top") << QPoint(600, 224) << QPoint(0, 1);
    QTest::addRow("right-dial-right") << QPoint(905, 300) << QPoint(-1, 0);
    QTest::addRow("right-dial-bottom") << QPoint(600, 447) << QPoint(0, -1);
}

void TestHighDpi::outlinesAreCrisp()
{
    QFETCH(QPoint, outline);
    QFETCH(QPoint, inward);

    ClockFixture clock;
    const QImage image = deviceImage(clock.window.get());
    const QColor black(Qt::black), white(Qt::white);
    QCOMPARE(image.pixelColor(outline), black);
    QCOMPARE(image.pixelColor(outline + inward), black);
    QCOMPARE(image.pixelColor(outline + 2 * inward), white);
    // Outside lies the wooden case: neither outline nor dial, so no blur spreads the line.
    const QColor outside = image.pixelColor(outline - inward);
    QVERIFY2(outside != black && outside != white, qPrintable(outside.name()));
}

void TestHighDpi::backgroundIsTheSharpPicture()
{
    ClockFixture clock;
    const QImage image = deviceImage(clock.window.get());
    const QImage sharp =
        QImage(Pictures::backgroundDoubleDensity()).convertToFormat(QImage::Format_RGB32);
    const QImage enlarged =
        QImage(Pictures::background())
            .convertToFormat(QImage::Format_RGB32)
            .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(sharp.size(), QSize(960, 672));
    for (const QRect &band : bareBands) {
        const QRect device = inDevicePixels(band);
        // Were the 1x picture stretched instead, these bands would differ from the sharp one.
        QVERIFY(enlarged.copy(device) != sharp.copy(device));
        QVERIFY(image.copy(device) == sharp.copy(device));
    }
}

void TestHighDpi::controlsDrawWhereTheyStand_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("logical");

    for (const ExpectedPlace &expected : expectedPlaces)
        QTest::addRow("%s", expected.name) << QString::fromLatin1(expected.name) << expected.place;
}

void TestHighDpi::controlsDrawWhereTheyStand()
{
    QFETCH(QString, control);
    QFETCH(QRect, logical);

    ClockFixture clock;
    QWidget *widget = clock.control(control);
    QCOMPARE(widget->geometry(), logical);
    // Digits, so that no field is a blank white face on the white dial.
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->setText(u"88"_s);
    const QImage window = deviceImage(clock.window.get());
    const QImage own = deviceImage(widget);
    QCOMPARE(own.size(), logical.size() * scale);
    // The middle of a control is its own opaque face; its rounded corners show the case.
    const QRect face(own.rect().center() - QPoint(own.width() / 4, own.height() / 4),
                     own.size() / 2);
    const QRect faceInWindow = face.translated(inDevicePixels(logical).topLeft());
    QVERIFY(window.copy(faceInWindow) == own.copy(face));
    // The face is not the bare background, so finding it here means the control drew here.
    const QImage sharp =
        QImage(Pictures::backgroundDoubleDensity()).convertToFormat(QImage::Format_RGB32);
    QVERIFY(window.copy(faceInWindow) != sharp.copy(faceInWindow));
}

int main(int argc, char *argv[])
{
    // Qt reads the factor when the application starts, as it does on a desktop that asks for
    // it; the offscreen screen then has two device pixels to each logical one.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
