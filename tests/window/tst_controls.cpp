// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "systemcolours.h"

#include <QImage>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

// The window as it stands at start: frame, controls, their looks and the picture behind them.
class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frame();
    // Qt Test pairs a slot with the one of the same name plus _data: the data slot builds the rows
    // first, then the test slot runs once for each row. Rename both together, or the test loses
    // its rows.
    void controlPlaces_data();
    void controlPlaces();
    void fieldLooks_data();
    void fieldLooks();
    void widestTextFits_data();
    void widestTextFits();
    void buttons();
    void tabOrder();
    void timersAtStart();
    void rendering_data();
    void rendering();
    void fieldsLieInsideTheDials();
};

void TestControls::frame()
{
    ClockFixture clock;
    Tirvalend &window = *clock.window;
    QCOMPARE(window.objectName(), u"Tirvalend"_s);
    QCOMPARE(window.windowTitle(), u"Tirvalend"_s);
    // Equal minimum and maximum sizes pin the window, so the fixed pixel positions in
    // rendering_data() keep their meaning.
    QCOMPARE(window.minimumSize(), QSize(479, 281));
    QCOMPARE(window.maximumSize(), QSize(479, 281));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.font().family(), u"Bell MT"_s);
    QCOMPARE(window.font().pointSizeF(), 12.0);
    QCOMPARE(window.font().weight(), QFont::Normal);
}

void TestControls::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");

    const QString comic = u"Comic Sans MS"_s;
    // Opens a row, fills its first two columns and hands the row back for the caller to stream
    // text, family and points, in the order of the addColumn() calls. The return type must be
    // spelled out: a deduced one would be a value, and QTestData cannot be copied.
    auto row = [](const char *name) -> QTestData & {
        return QTest::addRow("%s", name)
               << QString::fromLatin1(name) << expectedPlace(QLatin1StringView(name));
    };
    row("bot2") << u"Cambio"_s << comic << 8.25;
    row("bot1") << u"Cambio"_s << comic << 8.25;
    row("bot3") << u"Detener"_s << u"Bell MT"_s << 12.0;
    // QString compares a null string equal to an empty one, so QString() here simply expects a
    // blank field.
    row("txth1") << QString() << comic << 20.25;
    row("txtm1") << u"5"_s << comic << 20.25;
    row("txts1") << QString() << comic << 20.25;
    row("txth2") << QString() << comic << 20.25;
    row("txtm2") << u"5"_s << comic << 20.25;
    row("txts2") << QString() << comic << 20.25;
}

void TestControls::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(qreal, points);

    ClockFixture clock;
    QWidget *control = clock.control(name);
    // A widget's geometry is relative to its parent, so the expected places are window coordinates
    // only if the window itself is the parent.
    QCOMPARE(control->parentWidget(), clock.window.get());
    QCOMPARE(control->geometry(), geometry);
    // Reading the text as a property lets one test serve both the buttons and the line edits
    // without a cast.
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().weight(), QFont::Normal);
}

void TestControls::fieldLooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");

    const QColor lightBlue(128, 128, 255), darkRed(64, 0, 0), lightOrange(255, 192, 128);
    // Hours and seconds have a colour for each side, while the two minutes fields share the dark
    // red.
    QTest::addRow("txth1") << u"txth1"_s << lightBlue;
    QTest::addRow("txtm1") << u"txtm1"_s << darkRed;
    QTest::addRow("txts1") << u"txts1"_s << lightBlue;
    QTest::addRow("txth2") << u"txth2"_s << lightOrange;
    QTest::addRow("txtm2") << u"txtm2"_s << darkRed;
    QTest::addRow("txts2") << u"txts2"_s << lightOrange;
}

void TestControls::fieldLooks()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);

    ClockFixture clock;
    auto *field = clock.control<QLineEdit>(name);
    // Disabled but not yet read-only is the state before any switch;
    // switchSettlesButtonsAndFields() in the handler tests expects both after one.
    QVERIFY(!field->isEnabled());
    QVERIFY(!field->isReadOnly());
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // A disabled field still draws in its own colour, not in the grey of disabled text.
    QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Text), colour);
    QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Base),
             systemColour(SystemColour::WindowBackground));
}

void TestControls::widestTextFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The texts keep their leading space because it takes up width too; only the starting 5 comes
    // without one.
    QTest::addRow("hours-zero") << u"txth1"_s << u" 0"_s;
    QTest::addRow("minutes-start") << u"txtm2"_s << u"5"_s;
    QTest::addRow("minutes-59") << u"txtm1"_s << u" 59"_s;
    QTest::addRow("seconds-59") << u"txts2"_s << u" 59"_s;
    QTest::addRow("seconds-58") << u"txts1"_s << u" 58"_s;
}

void TestControls::widestTextFits()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    ClockFixture clock;
    auto *field = clock.control<QLineEdit>(name);
    field->setText(text);
    field->setCursorPosition(0);
    // A line edit keeps 2 pixels free on either side of its text, inside its text margins.
    const QMargins margins = field->textMargins();
    // The 4 is the 2 free pixels on both sides together: a contents width of 40 with no text
    // margins would leave room for 36.
    const int room = field->contentsRect().width() - margins.left() - margins.right() - 4;
    QVERIFY2(field->fontMetrics().horizontalAdvance(text) <= room,
             qPrintable(
                 u"%1 px of text, %2 px of room"_s.arg(field->fontMetrics().horizontalAdvance(text))
                     .arg(room)));
}

void TestControls::buttons()
{
    ClockFixture clock;
    // The default button is the one Enter presses when no other button has the focus, and
    // keyboardPlay() opens its game that way.
    QVERIFY(clock.control<QPushButton>(u"bot2"_s)->isDefault());
    QVERIFY(!clock.control<QPushButton>(u"bot1"_s)->isDefault());
    QVERIFY(!clock.control<QPushButton>(u"bot3"_s)->isDefault());
    const QColor captionText = systemColour(SystemColour::CaptionText);
    // The switch buttons are expected in whatever colour the system reports, the stop button in
    // fixed white. For white, with lightness 1.0, the contrast check below allows button text of
    // lightness 0.5 at most.
    const std::pair<QString, QColor> backgrounds[] = {
        {u"bot1"_s, captionText}, {u"bot2"_s, captionText}, {u"bot3"_s, QColor(Qt::white)}};
    for (const auto &[name, background] : backgrounds) {
        auto *button = clock.control<QPushButton>(name);
        const QPalette palette = button->palette();
        QCOMPARE(palette.color(QPalette::Button), background);
        // Readable on any background the system gives: light on dark, dark on light.
        QVERIFY2(std::abs(palette.color(QPalette::ButtonText).lightnessF() -
                          background.lightnessF()) >= 0.5,
                 qPrintable(name));
        QVERIFY(button->icon().isNull());
    }
}

void TestControls::tabOrder()
{
    ClockFixture clock;
    // The focus chain is a ring, so the comparison needs a fixed starting point; from another
    // control the same chain would give a different sequence.
    QCOMPARE(tabChainFrom(clock.control(u"bot1"_s)), expectedTabOrder);
}

void TestControls::timersAtStart()
{
    ClockFixture clock;
    for (int side : {1, 2}) {
        QVERIFY(!clock.timer(side)->isEnabled());
        // The period is in place although neither timer runs yet.
        QCOMPARE(clock.timer(side)->interval(), std::chrono::milliseconds(1000));
    }
}

void TestControls::rendering_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    const QColor white(Qt::white), black(Qt::black);
    // The probes sit in the corners of each white area and on the lines next to them: white spans
    // x 21 to 222 on the left dial, black lies at 20 and 223. The right dial is the same shape
    // moved by 229 pixels.
    QTest::addRow("left-dial-top-left") << QPoint(21, 113) << white;
    QTest::addRow("left-dial-bottom-right") << QPoint(222, 222) << white;
    QTest::addRow("left-dial-below-fields") << QPoint(120, 210) << white;
    QTest::addRow("right-dial-top-left") << QPoint(250, 113) << white;
    QTest::addRow("right-dial-bottom-right") << QPoint(451, 222) << white;
    QTest::addRow("left-outline-left") << QPoint(20, 150) << black;
    QTest::addRow("left-outline-top") << QPoint(100, 112) << black;
    QTest::addRow("left-outline-right") << QPoint(223, 200) << black;
    QTest::addRow("left-outline-bottom") << QPoint(150, 223) << black;
    QTest::addRow("right-outline-left") << QPoint(249, 150) << black;
    QTest::addRow("right-outline-right") << QPoint(452, 150) << black;
    QTest::addRow("right-outline-bottom") << QPoint(300, 223) << black;
}

void TestControls::rendering()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    ClockFixture clock;
    // grab() paints the window into a pixmap without showing it. The size check holds only at one
    // device pixel per logical pixel; the scaled case has its own test program.
    const QImage image = clock.window->grab().toImage();
    QCOMPARE(image.size(), QSize(479, 281));
    QCOMPARE(image.pixelColor(at), colour);
}

void TestControls::fieldsLieInsideTheDials()
{
    ClockFixture clock;
    // A QRect made from two corner points includes both, so each dial is 202 by 110 pixels, the
    // white inside without the outline.
    const QRect dials[] = {QRect(QPoint(21, 113), QPoint(222, 222)),
                           QRect(QPoint(250, 113), QPoint(451, 222))};
    const auto fields = clock.window->findChildren<QLineEdit *>();
    // Without this count the loop would pass even if no field were found.
    QCOMPARE(fields.size(), 6);
    for (QLineEdit *field : fields) {
        const QRect place = field->geometry();
        QVERIFY2(dials[0].contains(place) || dials[1].contains(place),
                 qPrintable(field->objectName()));
    }
}

// The macro supplies main() with the QApplication that widgets need. The .moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
