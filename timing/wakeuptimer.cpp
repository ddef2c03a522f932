// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wakeuptimer.h"

#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

using namespace std::chrono_literals;

WakeUpTimer::WakeUpTimer(QObject *parent)
    : QObject(parent),
      // The clock steady_clock reads on Linux, which TimeSource::steady() uses: it stands
      // still while the computer is suspended, as the clocks do.
      m_descriptor(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &WakeUpTimer::timeout);
    if (m_descriptor < 0)
        return;
    m_expiry.emplace(m_descriptor, QSocketNotifier::Read);
    connect(&*m_expiry, &QSocketNotifier::activated, this, &WakeUpTimer::expired);
}

WakeUpTimer::~WakeUpTimer()
{
    if (m_descriptor < 0)
        return;
    m_expiry->setEnabled(false);
    close(m_descriptor);
}

void WakeUpTimer::start(std::chrono::nanoseconds wait)
{
    // A zero time would disarm the descriptor instead.
    arm(std::max(wait, 1ns));
}

void WakeUpTimer::stop()
{
    arm(0ns);
}

void WakeUpTimer::arm(std::chrono::nanoseconds wait)
{
    if (m_descriptor < 0)
        armFallback(wait);
    else
        armDescriptor(wait);
}

void WakeUpTimer::armFallback(std::chrono::nanoseconds wait)
{
    // Rounded up: a wake-up before the instant would find its tick not yet due.
    if (wait > 0ns)
        m_fallback.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    else
        m_fallback.stop();
}

void WakeUpTimer::armDescriptor(std::chrono::nanoseconds wait)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    itimerspec once{};
    once.it_value.tv_sec = seconds.count();
    once.it_value.tv_nsec = (wait - seconds).count();
    // Setting the time also clears an expiry not yet read, so a stopped timer stays silent.
    timerfd_settime(m_descriptor, 0, &once, nullptr);
}

void WakeUpTimer::expired()
{
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was stopped or set again after it had expired.
    if (read(m_descriptor, &expirations, sizeof expirations) == sizeof expirations)
        Q_EMIT timeout();
}
