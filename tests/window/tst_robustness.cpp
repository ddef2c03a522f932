// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "fieldtext.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// What the event loop does with each timer once it runs again after a hold-up.
void letTimersRun(ClockFixture &clock)
{
    clock.timer(1)->deliverDueTicks();
    clock.timer(2)->deliverDueTicks();
}

} // namespace

// The clock when the program is held up, and through whole games, on virtual time.
class TestRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stallShowsTimeReallyUsed_data();
    void stallShowsTimeReallyUsed();
    void wholeGameRunsBothSidesOut();
};

void TestRobustness::stallShowsTimeReallyUsed_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("runBefore");
    // A press that the user made during the hold-up; the program sees it only afterwards.
    QTest::addColumn<QString>("pressDuring");
    // Whether the event loop hands over the press before or after the timers' due ticks; it
    // gives no promise about the order of input and timers that became ready together.
    QTest::addColumn<bool>("pressFirst");
    QTest::addColumn<QStringList>("leftAfter");
    QTest::addColumn<QStringList>("rightAfter");
    QTest::addColumn<QStringList>("leftLater");
    QTest::addColumn<QStringList>("rightLater");

    // In every row a side is started, runs runBefore ms, then the GUI thread is held for
    // 3.5 s. "After" is what shows as soon as the program runs again, "later" 1 s on.
    QTest::addRow("right-side-no-press") << u"bot2"_s << 600 << QString() << false << startTexts
                                         << shown(0, 4, 56) << startTexts << shown(0, 4, 55);
    QTest::addRow("left-side-no-press") << u"bot1"_s << 200 << QString() << false << shown(0, 4, 57)
                                        << startTexts << shown(0, 4, 56) << startTexts;
    QTest::addRow("stall-right-after-a-tick")
        << u"bot2"_s << 1000 << QString() << false << startTexts << shown(0, 4, 56) << startTexts
        << shown(0, 4, 55);
    QTest::addRow("stall-ends-just-before-a-tick")
        << u"bot2"_s << 499 << QString() << false << startTexts << shown(0, 4, 57) << startTexts
        << shown(0, 4, 56);

    // The side that ran is charged up to the moment the program handles the press: 4.1 s,
    // of which 4 whole seconds show at once and 0.1 s carries to its next turn.
    for (const bool pressFirst : {true, false}) {
        const char *order = pressFirst ? "press-first" : "ticks-first";
        QTest::addRow("switch-during-stall-%s", order)
            << u"bot2"_s << 600 << u"bot1"_s << pressFirst << startTexts << shown(0, 4, 56)
            << shown(0, 4, 59) << shown(0, 4, 56);
        QTest::addRow("stop-during-stall-%s", order)
            << u"bot2"_s << 600 << u"bot3"_s << pressFirst << startTexts << shown(0, 4, 56)
            << startTexts << shown(0, 4, 56);
        QTest::addRow("same-switch-again-during-stall-%s", order)
            << u"bot2"_s << 600 << u"bot2"_s << pressFirst << startTexts << shown(0, 4, 56)
            << startTexts << shown(0, 4, 55);
    }
}

void TestRobustness::stallShowsTimeReallyUsed()
{
    QFETCH(QString, start);
    QFETCH(int, runBefore);
    QFETCH(QString, pressDuring);
    QFETCH(bool, pressFirst);
    QFETCH(QStringList, leftAfter);
    QFETCH(QStringList, rightAfter);
    QFETCH(QStringList, leftLater);
    QFETCH(QStringList, rightLater);

    ClockFixture clock;
    clock.click(start);
    clock.pass(milliseconds(runBefore));
    clock.time.advance(3500ms);
    if (!pressDuring.isEmpty() && pressFirst)
        clock.click(pressDuring);
    letTimersRun(clock);
    if (!pressDuring.isEmpty() && !pressFirst)
        clock.click(pressDuring);
    letTimersRun(clock);
    QCOMPARE(clock.texts(1), leftAfter);
    QCOMPARE(clock.texts(2), rightAfter);

    clock.pass(1s);
    QCOMPARE(clock.texts(1), leftLater);
    QCOMPARE(clock.texts(2), rightLater);
}

void TestRobustness::wholeGameRunsBothSidesOut()
{
    ClockFixture clock;
    int ticks[3] = {0, 0, 0};
    for (int side : {1, 2})
        connect(clock.timer(side), &IntervalTimer::timeout, this,
                [&ticks, side] { ++ticks[side]; });

    // Moves alternate, bot2 first, until both sides have used their five minutes; think
    // times are mostly under two seconds, now and then up to half a minute.
    QRandomGenerator random(300300);
    qint64 used[3] = {0, 0, 0};
    int running = 2;
    clock.click(u"bot2"_s);
    while (used[1] < 300'000 || used[2] < 300'000) {
        const int think =
            random.bounded(8) == 0 ? 3000 + random.bounded(27'000) : 50 + random.bounded(2000);
        clock.pass(milliseconds(think));
        used[running] += think;
        for (int side : {1, 2}) {
            QCOMPARE(ticks[side], int(used[side] / 1000));
            QCOMPARE(shownSeconds(clock.texts(side)), std::max(300 - ticks[side], 0));
        }
        clock.click(running == 2 ? u"bot1"_s : u"bot2"_s);
        running = 3 - running;
    }
    clock.click(u"bot3"_s);
    for (int side : {1, 2})
        QCOMPARE(clock.texts(side), shown(0, 0, 0));
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
