// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wakeuptimer.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// While it lives, the process may open no further file descriptor: the limit on them is
// lowered to the lowest one free.
class NoDescriptorLeft
{
public:
    NoDescriptorLeft()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = timerfd_create(CLOCK_MONOTONIC, 0);
        close(lowestFree);
        rlimit none = m_saved;
        none.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    NoDescriptorLeft(const NoDescriptorLeft &) = delete;
    NoDescriptorLeft &operator=(const NoDescriptorLeft &) = delete;

private:
    rlimit m_saved{};
};

// Lets the event loop run until a later wake-up, due well after any the test armed, has come,
// and then handles whatever else is ready.
bool passTime()
{
    WakeUpTimer marker;
    QSignalSpy woken(&marker, &WakeUpTimer::timeout);
    marker.start(20ms);
    const bool passed = woken.wait(5000);
    QCoreApplication::processEvents();
    return passed;
}

} // namespace

// The one wake-up after a wait, with the kernel's timer descriptor and without one.
class TestWakeUpTimer : public QObject
{
    Q_OBJECT

private:
    static std::unique_ptr<WakeUpTimer> makeTimer();

private Q_SLOTS:
    void wakesOnce_data();
    void wakesOnce();
    void stoppedStaysSilent_data();
    void stoppedStaysSilent();
};

void TestWakeUpTimer::wakesOnce_data()
{
    QTest::addColumn<bool>("noDescriptorLeft");
    QTest::addRow("timer descriptor") << false;
    QTest::addRow("no descriptor left") << true;
}

// The timer under test, built with or without a descriptor left to the process.
std::unique_ptr<WakeUpTimer> TestWakeUpTimer::makeTimer()
{
    QFETCH(bool, noDescriptorLeft);
    std::optional<NoDescriptorLeft> exhausted;
    if (noDescriptorLeft) {
        exhausted.emplace();
        if (const int probe = timerfd_create(CLOCK_MONOTONIC, 0); probe >= 0) {
            close(probe);
            qWarning("the descriptor limit left a descriptor free");
            return nullptr;
        }
    }
    return std::make_unique<WakeUpTimer>();
}

void TestWakeUpTimer::wakesOnce()
{
    const auto timer = makeTimer();
    QVERIFY(timer);
    QSignalSpy woken(timer.get(), &WakeUpTimer::timeout);
    timer->start(2ms);
    QVERIFY(woken.wait(5000));
    QVERIFY(passTime());
    QCOMPARE(woken.count(), 1);
}

void TestWakeUpTimer::stoppedStaysSilent_data()
{
    wakesOnce_data();
}

// Stopped, and set again and stopped, before its time: it never wakes, though the instant it
// was set for passes before the event loop runs.
void TestWakeUpTimer::stoppedStaysSilent()
{
    const auto timer = makeTimer();
    QVERIFY(timer);
    QSignalSpy woken(timer.get(), &WakeUpTimer::timeout);
    timer->start(1ms);
    timer->stop();
    timer->start(0ms);
    timer->stop();
    QVERIFY(passTime());
    QCOMPARE(woken.count(), 0);
}

QTEST_GUILESS_MAIN(TestWakeUpTimer)
#include "tst_wakeuptimer.moc"
