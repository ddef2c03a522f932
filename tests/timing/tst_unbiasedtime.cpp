// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timesource.h"

#include <QTest>
#include <windows.h>

using InterruptUnits = std::chrono::duration<ULONGLONG, std::ratio<1, 10'000'000>>;

// On Windows the clock reads the unbiased interrupt time, which stands still while the
// computer sleeps, and not the performance counter, which counts the sleep: each reading falls
// between two of the unbiased time taken around it, to its 100 ns.
class TestUnbiasedTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsUnbiasedInterruptTime();
};

void TestUnbiasedTime::readsUnbiasedInterruptTime()
{
    for (int reading = 0; reading < 1000; ++reading) {
        ULONGLONG before = 0;
        ULONGLONG after = 0;
        QueryUnbiasedInterruptTimePrecise(&before);
        const TimeSource::Duration now = TimeSource::steady().now();
        QueryUnbiasedInterruptTimePrecise(&after);
        QVERIFY2(InterruptUnits(before) <= now && now <= InterruptUnits(after),
                 qPrintable(QStringLiteral("%1 not within [%2, %3] (100 ns)")
                                .arg(now.count() / 100)
                                .arg(before)
                                .arg(after)));
    }
}

QTEST_GUILESS_MAIN(TestUnbiasedTime)
#include "tst_unbiasedtime.moc"
