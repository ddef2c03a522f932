// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "fieldtext.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What the buttons and the timers' ticks do to the clock, driven by clicks in virtual time.
class TestHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingMovesBeforeSwitch();
    void firstSecondOfASide_data();
    void firstSecondOfASide();
    void switchSettlesButtonsAndFields_data();
    void switchSettlesButtonsAndFields();
    void stopThenSwitch_data();
    void stopThenSwitch();
    void pressingOwnTargetAgainKeepsPeriod();
    void timeUpStaysAtZero();
    void keyboardPlay();
    void randomGameAgainstModel();
};

// Time passes before and after a press of the stop button, so neither waiting nor a stop without a
// running side may start a timer or change a text.
void TestHandlers::nothingMovesBeforeSwitch()
{
    ClockFixture clock;
    clock.pass(10s);
    clock.click(u"bot3"_s);
    clock.pass(10s);
    for (int side : {1, 2}) {
        QCOMPARE(clock.texts(side), startTexts);
        QVERIFY(!clock.timer(side)->isEnabled());
        QVERIFY(!clock.control<QLineEdit>(u"txtm%1"_s.arg(side))->isReadOnly());
    }
}

void TestHandlers::firstSecondOfASide_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("running");

    // The number in a switch button's name is the side it starts, so a player presses the button
    // that carries the opponent's number.
    QTest::addRow("bot2-starts-right-side") << u"bot2"_s << 2;
    QTest::addRow("bot1-starts-left-side") << u"bot1"_s << 1;
}

void TestHandlers::firstSecondOfASide()
{
    QFETCH(QString, button);
    QFETCH(int, running);
    // The sides are 1 and 2, so 3 minus one of them gives the other; later tests use the same sum.
    const int waiting = 3 - running;

    ClockFixture clock;
    clock.click(button);
    // The two steps of 995 ms and 5 ms add up to exactly one second, which pins the first tick to
    // the full second: nothing may change 5 ms early.
    clock.pass(995ms);
    QCOMPARE(clock.texts(running), startTexts);
    clock.pass(5ms);
    QCOMPARE(clock.texts(running), shown(0, 4, 59));
    QCOMPARE(clock.texts(waiting), startTexts);
    clock.pass(2s);
    QCOMPARE(clock.texts(running), shown(0, 4, 57));
    QCOMPARE(clock.texts(waiting), startTexts);
}

void TestHandlers::switchSettlesButtonsAndFields_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<int>("running");

    QTest::addRow("bot2") << QStringList{u"bot2"_s} << 2;
    QTest::addRow("bot1") << QStringList{u"bot1"_s} << 1;
    QTest::addRow("bot2-then-bot1") << QStringList{u"bot2"_s, u"bot1"_s} << 1;
    QTest::addRow("bot1-then-bot2") << QStringList{u"bot1"_s, u"bot2"_s} << 2;
    QTest::addRow("bot2-twice") << QStringList{u"bot2"_s, u"bot2"_s} << 2;
    // A stop pressed before any start must not affect the switch that follows.
    QTest::addRow("bot3-then-bot1") << QStringList{u"bot3"_s, u"bot1"_s} << 1;
}

void TestHandlers::switchSettlesButtonsAndFields()
{
    QFETCH(QStringList, presses);
    QFETCH(int, running);

    ClockFixture clock;
    // Child widgets count as visible only once their window is shown, so the isVisible() checks
    // below depend on this.
    clock.window->show();
    for (const QString &button : presses) {
        clock.click(button);
        // Even two presses take only 600 ms in all, so no side reaches its first tick here.
        clock.pass(300ms);
    }
    QVERIFY(clock.timer(running)->isEnabled());
    QVERIFY(!clock.timer(3 - running)->isEnabled());
    for (const QString &name : {u"bot1"_s, u"bot2"_s, u"bot3"_s})
        QVERIFY2(clock.control(name)->isVisible(), qPrintable(name));
    for (QLineEdit *field : clock.window->findChildren<QLineEdit *>()) {
        QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    }
}

void TestHandlers::stopThenSwitch_data()
{
    QTest::addColumn<QString>("afterStop");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("left");

    // The right side runs 3.5 s, is stopped, and 5 s later a switch button is pressed; then
    // 1.5 s pass. The half second it had used before the stop counts towards its next tick.
    QTest::addRow("own-button-starts-other-side")
        << u"bot1"_s << shown(0, 4, 57) << shown(0, 4, 59);
    // Running time is 3.5 s before the stop and 1.5 s after it, 5 s in all, hence 4:55. If the
    // stop dropped the half second, only one more tick would fall due and 4:56 would show.
    QTest::addRow("other-button-resumes-frozen-side") << u"bot2"_s << shown(0, 4, 55) << startTexts;
}

void TestHandlers::stopThenSwitch()
{
    QFETCH(QString, afterStop);
    QFETCH(QStringList, right);
    QFETCH(QStringList, left);

    ClockFixture clock;
    clock.click(u"bot2"_s);
    clock.pass(3500ms);
    clock.click(u"bot3"_s);
    QVERIFY(!clock.timer(1)->isEnabled() && !clock.timer(2)->isEnabled());
    clock.pass(5s);
    // Three whole seconds were used before the stop, and the 5 s spent stopped must not count.
    QCOMPARE(clock.texts(2), shown(0, 4, 57));
    clock.click(afterStop);
    clock.pass(1500ms);
    QCOMPARE(clock.texts(2), right);
    QCOMPARE(clock.texts(1), left);
}

void TestHandlers::pressingOwnTargetAgainKeepsPeriod()
{
    ClockFixture clock;
    clock.click(u"bot2"_s);
    // Nine rounds of 100 ms plus the last 100 ms make one second since the first press. If a
    // repeated press restarted the period, the tick would not be due yet and the start texts would
    // still show.
    for (int press = 0; press < 9; ++press) {
        clock.pass(100ms);
        clock.click(u"bot2"_s);
    }
    clock.pass(100ms);
    QCOMPARE(clock.texts(2), shown(0, 4, 59));
}

void TestHandlers::timeUpStaysAtZero()
{
    ClockFixture clock;
    clock.click(u"bot1"_s);
    // Five minutes are 300 s, so one second is left after this step.
    clock.pass(299s);
    QCOMPARE(clock.texts(1), shown(0, 0, 1));
    clock.pass(1s);
    QCOMPARE(clock.texts(1), shown(0, 0, 0));
    clock.pass(60s);
    QCOMPARE(clock.texts(1), shown(0, 0, 0));
    // The timer goes on ticking at zero; it is the shown time that must stop there, not the timer.
    QVERIFY(clock.timer(1)->isEnabled());
    QCOMPARE(clock.texts(2), startTexts);
}

void TestHandlers::keyboardPlay()
{
    ClockFixture clock;
    clock.window->show();
    // Focus and key handling need an active window; without it focusWidget() would not name the
    // window's control.
    QVERIFY(QTest::qWaitForWindowActive(clock.window.get()));
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot2"_s));

    // Enter presses the default button, the right side starts.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Return);
    QVERIFY(clock.timer(2)->isEnabled());
    clock.pass(2s);
    // Tab goes on to the stop button past the disabled fields, then round to bot1.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot3"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot1"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Space);
    QVERIFY(clock.timer(1)->isEnabled());
    QVERIFY(!clock.timer(2)->isEnabled());
    clock.pass(1s);
    // Enter on a focused button presses that one.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Enter);
    // The left side still runs, so Enter reached the focused bot1; the default button bot2 would
    // have switched to the right side.
    QVERIFY(clock.timer(1)->isEnabled());
    QCOMPARE(clock.texts(1), shown(0, 4, 59));
    QCOMPARE(clock.texts(2), shown(0, 4, 58));

    // The left player moves: one Tab reaches their own switch, Space presses it.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot2"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Space);
    QVERIFY(clock.timer(2)->isEnabled());
    QVERIFY(!clock.timer(1)->isEnabled());
    // The pressed button must keep the focus, since the next Tab or Shift+Tab counts from it.
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot2"_s));
    clock.pass(3s);
    // The right side has now used 2 s and 3 s over two turns, so 5 s are gone from its five
    // minutes.
    QCOMPARE(clock.texts(2), shown(0, 4, 55));
    QCOMPARE(clock.texts(1), shown(0, 4, 59));

    // The right player moves, reaching their switch backwards with Shift+Tab.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot1"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Return);
    QVERIFY(clock.timer(1)->isEnabled());
    QVERIFY(!clock.timer(2)->isEnabled());
    clock.pass(2s);
    QCOMPARE(clock.texts(1), shown(0, 4, 57));

    // Stop: two Tabs reach Detener; while stopped, neither clock moves.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot3"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Space);
    QVERIFY(!clock.timer(1)->isEnabled());
    QVERIFY(!clock.timer(2)->isEnabled());
    clock.pass(5s);
    QCOMPARE(clock.texts(1), shown(0, 4, 57));
    QCOMPARE(clock.texts(2), shown(0, 4, 55));

    // Resume the left clock with the right side's switch, then play on.
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), clock.control(u"bot1"_s));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Enter);
    QVERIFY(clock.timer(1)->isEnabled());
    clock.pass(1s);
    // The left side's turns of 1 s, 2 s and 1 s add up to 4 s; the 5 s stop between them is left
    // out.
    QCOMPARE(clock.texts(1), shown(0, 4, 56));
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(clock.window->windowHandle(), Qt::Key_Return);
    QVERIFY(clock.timer(2)->isEnabled());
    QVERIFY(!clock.timer(1)->isEnabled());
    clock.pass(1s);
    QCOMPARE(clock.texts(2), shown(0, 4, 54));
    QCOMPARE(clock.texts(1), shown(0, 4, 56));
}

void TestHandlers::randomGameAgainstModel()
{
    ClockFixture clock;
    // Whole milliseconds of enabled time per side, and the side the model says runs.
    qint64 used[3] = {0, 0, 0};
    // Zero stands for no side running. Time that passes while stopped is added to used[0], which
    // is not compared with anything.
    int running = 0;
    // The fixed seed repeats the same game on each run, so a failure can be reproduced.
    QRandomGenerator random(20261212);
    const QString buttons[] = {u"bot1"_s, u"bot2"_s, u"bot3"_s};
    for (int action = 0; action < 3000; ++action) {
        if (random.bounded(2) == 0) {
            const int which = random.bounded(3);
            clock.click(buttons[which]);
            // The index into buttons decides the model's side: bot1 starts side 1, bot2 side 2,
            // and bot3 stops both.
            running = which == 0 ? 1 : which == 1 ? 2 : 0;
        } else {
            // Mostly short thinks, now and then a long one.
            const int ms = random.bounded(10) == 0 ? random.bounded(20000) : random.bounded(1500);
            clock.pass(std::chrono::milliseconds(ms));
            used[running] += ms;
        }
        QVERIFY(!(clock.timer(1)->isEnabled() && clock.timer(2)->isEnabled()));
        QCOMPARE(clock.timer(1)->isEnabled(), running == 1);
        QCOMPARE(clock.timer(2)->isEnabled(), running == 2);
        for (int side : {1, 2}) {
            for (const QString &text : clock.texts(side)) {
                // Apart from the blank and the bare 5 of the start, a text must survive being read
                // and formatted again unchanged, which catches stray spaces or digits.
                const bool wellFormed =
                    text.isEmpty() || text == u"5" ||
                    text.toStdString() ==
                        gameclock::FieldText(gameclock::ReadField(text.toStdString()));
                QVERIFY2(wellFormed, qPrintable(text));
            }
            // Integer division keeps only whole seconds, as the ticks do: 3500 ms used gives 300 -
            // 3 = 297, shown as 4:57. The lower bound of 0 covers a side that runs on after its
            // time is up. The type is named because qint64 and the int 0 would not deduce to one.
            const int expected = std::max<qint64>(300 - used[side] / 1000, 0);
            QCOMPARE(shownSeconds(clock.texts(side)), expected);
        }
    }
}

QTEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
