// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervaltimer.h"
#include "virtualtime.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

// The interval timer's schedule, in virtual time.
class TestIntervalTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schedule_data();
    void schedule();
    void receiverMayDisableDuringCatchUp();
    void slowReceiverCannotHoldTheLoop();
    void badIntervalIsClamped();
};

void TestIntervalTimer::schedule_data()
{
    // A script of steps: "on" and "off" set Enabled; "+N" lets N ms pass with the event loop
    // running, so ticks come on time; "!N" lets N ms pass with the event loop held up, so ticks
    // due in it come only when it runs again; "=N" sets the interval to N ms. Tick times are ms
    // since the script began.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("ticks");

    QTest::addRow("fresh-timer-waits-full-interval") << u"on +999"_s << QList<int>{};
    QTest::addRow("ticks-every-interval") << u"on +3000"_s << QList<int>{1000, 2000, 3000};
    QTest::addRow("disabled-never-ticks") << u"+5000 off +5000"_s << QList<int>{};
    QTest::addRow("late-tick-keeps-schedule") << u"on !1300 +1000"_s << QList<int>{1300, 2000};
    QTest::addRow("stall-delivers-missed-ticks")
        << u"on !3500 +600"_s << QList<int>{3500, 3500, 3500, 4000};
    QTest::addRow("enable-again-keeps-period") << u"on +600 on +1500"_s << QList<int>{1000, 2000};
    QTest::addRow("disable-keeps-part-of-period")
        << u"on +600 off +5000 on +1000"_s << QList<int>{6000};
    QTest::addRow("disable-twice-changes-nothing")
        << u"on +600 off +100 off +100 on +1000"_s << QList<int>{1200};
    QTest::addRow("short-moves-add-up")
        << u"on +300 off +300 on +300 off +300 on +500"_s << QList<int>{1600};
    QTest::addRow("disable-at-due-instant-after-tick")
        << u"on +1000 off +500 on +1000"_s << QList<int>{1000, 2500};
    QTest::addRow("overdue-ticks-come-at-next-enable")
        << u"on !2500 off +1000 on +600"_s << QList<int>{3500, 3500, 4000};
    QTest::addRow("interval-set-before-enabling") << u"=2000 on +4000"_s << QList<int>{2000, 4000};
    QTest::addRow("longer-interval-while-running")
        << u"on +500 =2000 +4000"_s << QList<int>{2000, 4000};
    QTest::addRow("shorter-interval-while-running")
        << u"on +500 =300 +500"_s << QList<int>{500, 600, 900};
    QTest::addRow("new-interval-keeps-part-of-period")
        << u"on +600 off =2000 on +1400"_s << QList<int>{2000};
}

void TestIntervalTimer::schedule()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, ticks);

    VirtualTime time;
    const auto start = time.now();
    IntervalTimer timer(time);
    QList<int> seen;
    connect(&timer, &IntervalTimer::timeout, this, [&] {
        seen.append(int(std::chrono::duration_cast<milliseconds>(time.now() - start).count()));
    });

    for (const QString &step : script.split(u' ')) {
        if (step == u"on" || step == u"off") {
            timer.setEnabled(step == u"on");
        } else if (step.startsWith(u'=')) {
            timer.setInterval(milliseconds(step.mid(1).toInt()));
        } else if (step.startsWith(u'+')) {
            timer.deliverDueTicks();
            for (int ms = step.mid(1).toInt(); ms > 0; --ms) {
                time.advance(1ms);
                timer.deliverDueTicks();
            }
        } else {
            time.advance(milliseconds(step.mid(1).toInt()));
        }
    }
    QCOMPARE(seen, ticks);
}

void TestIntervalTimer::receiverMayDisableDuringCatchUp()
{
    VirtualTime time;
    IntervalTimer timer(time);
    int count = 0;
    connect(&timer, &IntervalTimer::timeout, this, [&] {
        ++count;
        timer.setEnabled(false);
    });
    timer.setEnabled(true);
    time.advance(5s);
    timer.deliverDueTicks();
    QCOMPARE(count, 1);
    QVERIFY(!timer.isEnabled());
}

void TestIntervalTimer::slowReceiverCannotHoldTheLoop()
{
    VirtualTime time;
    IntervalTimer timer(time);
    int count = 0;
    // Each tick takes longer than the interval, so another is always due when it returns.
    connect(&timer, &IntervalTimer::timeout, this, [&] {
        ++count;
        time.advance(1500ms);
    });
    timer.setEnabled(true);
    time.advance(2s);
    timer.deliverDueTicks();
    QCOMPARE(count, 2);
    // The ticks that fell due meanwhile are not lost: the next call delivers them.
    timer.deliverDueTicks();
    QCOMPARE(count, 5);
}

void TestIntervalTimer::badIntervalIsClamped()
{
    VirtualTime time;
    IntervalTimer timer(time);
    timer.setInterval(-5ms);
    QCOMPARE(timer.interval(), 1ms);
    int count = 0;
    connect(&timer, &IntervalTimer::timeout, this, [&] { ++count; });
    timer.setEnabled(true);
    time.advance(10ms);
    timer.deliverDueTicks();
    QCOMPARE(count, 10);
}

QTEST_GUILESS_MAIN(TestIntervalTimer)
#include "tst_intervaltimer.moc"
