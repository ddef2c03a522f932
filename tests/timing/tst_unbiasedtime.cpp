// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timesource.h"

#include <QTest>
#include <windows.h>

using InterruptUnits = std::chrono::duration<ULONGLONG, std::ratio<1, 10'000'000>>;
using InterruptTimeReader = VOID(WINAPI *)(PULONGLONG);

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
    // As the program does: MinGW's import libraries have it only from an API set, which Wine 10
    // did not load.
    const FARPROC exported =
        GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "QueryUnbiasedInterruptTimePrecise");
    QVERIFY(exported);
    const auto read = reinterpret_cast<InterruptTimeReader>(reinterpret_cast<void (*)()>(exported));
    for (int reading = 0; reading < 1000; ++reading) {
        ULONGLONG before = 0;
        ULONGLONG after = 0;
        read(&before);
        const TimeSource::Duration now = TimeSource::steady().now();
        read(&after);
        QVERIFY2(InterruptUnits(before) <= now && now <= InterruptUnits(after),
                 qPrintable(QStringLiteral("%1 not within [%2, %3] (100 ns)")
                                .arg(now.count() / 100)
                                .arg(before)
                                .arg(after)));
    }
}

QTEST_GUILESS_MAIN(TestUnbiasedTime)
#include "tst_unbiasedtime.moc"
