// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stepclock.h"

#include <QTest>

using gameclock::ClockReading;
using gameclock::StepClock;

// Lets the table's columns carry a ClockReading. The macro specialises a Qt template, so it stands
// outside the namespaces.
Q_DECLARE_METATYPE(ClockReading)

namespace {

// Takes the hours first, while ClockReading's fields start with the seconds: hms(2, 3, 7) becomes
// {7, 3, 2}. The casts are needed because braces refuse to narrow an int.
ClockReading hms(int h, int m, int s)
{
    return {static_cast<std::int16_t>(s), static_cast<std::int16_t>(m),
            static_cast<std::int16_t>(h)};
}

} // namespace

namespace QTest {
// QCOMPARE prints a failing reading through this, as "2h 3m 7s". It must precede the first
// comparison of readings; Qt Test frees the returned copy, hence qstrdup.
template <> char *toString(const ClockReading &r)
{
    return qstrdup(QByteArray::number(r.h) + "h " + QByteArray::number(r.m) + "m " +
                   QByteArray::number(r.s) + "s");
}
} // namespace QTest

// The one-second countdown rule.
class TestStepClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneStep_data();
    void oneStep();
    void sideLeftRunning();
    void timeLeft_data();
    void timeLeft();
};

void TestStepClock::oneStep_data()
{
    QTest::addColumn<ClockReading>("before");
    QTest::addColumn<ClockReading>("after");

    QTest::addRow("hours-and-minutes-seconds-left") << hms(2, 3, 7) << hms(2, 3, 6);
    QTest::addRow("hours-and-minutes-borrow-minute") << hms(2, 3, 0) << hms(2, 2, 59);
    QTest::addRow("1h1m0s-to-1h0m59s") << hms(1, 1, 0) << hms(1, 0, 59);
    QTest::addRow("last-seconds") << hms(0, 0, 1) << hms(0, 0, 0);
    QTest::addRow("time-up-stays") << hms(0, 0, 0) << hms(0, 0, 0);
    QTest::addRow("hours-only-seconds-left") << hms(1, 0, 7) << hms(1, 0, 6);
    // With no minutes to borrow from, the hour fills both lower fields: 3600 seconds become 3599,
    // or 59 * 60 + 59.
    QTest::addRow("1h0m0s-to-0h59m59s") << hms(1, 0, 0) << hms(0, 59, 59);
    QTest::addRow("minutes-only-seconds-left") << hms(0, 4, 59) << hms(0, 4, 58);
    QTest::addRow("5m0s-to-4m59s") << hms(0, 5, 0) << hms(0, 4, 59);
    QTest::addRow("full-seconds") << hms(0, 59, 59) << hms(0, 59, 58);
    // Outside what the fields can hold: defined, never below zero by a step.
    QTest::addRow("negative-seconds-left-alone") << hms(0, 0, -3) << hms(0, 0, -3);
    // One negative field is enough to stop the step, even with five minutes showing.
    QTest::addRow("negative-hours-left-alone") << hms(-1, 5, 0) << hms(-1, 5, 0);
    QTest::addRow("most-negative-left-alone")
        << hms(-32768, -32768, -32768) << hms(-32768, -32768, -32768);
    QTest::addRow("largest-hours") << hms(32767, 0, 0) << hms(32766, 59, 59);
    // Seconds above 59 are just counted down; they are not carried into the minutes as 1m14s.
    QTest::addRow("oversized-seconds") << hms(0, 0, 75) << hms(0, 0, 74);
}

void TestStepClock::oneStep()
{
    QFETCH(ClockReading, before);
    QFETCH(ClockReading, after);
    // The step changes its argument in place, so "before" holds the result from here on.
    StepClock(before);
    QCOMPARE(before, after);
}

void TestStepClock::sideLeftRunning()
{
    ClockReading reading = hms(0, 5, 0);
    for (int second = 1; second <= 300; ++second) {
        StepClock(reading);
        // The expected reading comes from the total, independently of the borrowing: after second
        // 1, 299 left is 4m59s; after second 300, it is zero.
        const int left = 300 - second;
        QCOMPARE(reading, hms(0, left / 60, left % 60));
    }
    // A clock at zero must stay there however many more steps come.
    for (int extra = 0; extra < 100; ++extra) {
        StepClock(reading);
        QCOMPARE(reading, hms(0, 0, 0));
    }
}

void TestStepClock::timeLeft_data()
{
    QTest::addColumn<ClockReading>("reading");
    QTest::addColumn<bool>("left");

    QTest::addRow("start") << hms(0, 5, 0) << true;
    QTest::addRow("last-second") << hms(0, 0, 1) << true;
    QTest::addRow("hours-only") << hms(1, 0, 0) << true;
    QTest::addRow("time-up") << hms(0, 0, 0) << false;
    // The fields are not summed: 3m and -1s would make 179 seconds, yet this reading counts as
    // having no time left.
    QTest::addRow("negative-seconds") << hms(0, 3, -1) << false;
    QTest::addRow("negative-hours") << hms(-1, 0, 0) << false;
}

void TestStepClock::timeLeft()
{
    QFETCH(ClockReading, reading);
    QFETCH(bool, left);
    QCOMPARE(gameclock::hasTimeLeft(reading), left);
}

QTEST_GUILESS_MAIN(TestStepClock)
#include "tst_stepclock.moc"
