// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "precisealarm.h"

#include <QSocketNotifier>
#include <cstdint>
#include <optional>
#include <sys/timerfd.h>
#include <unistd.h>

struct PreciseAlarm::Native
{
    // The clock steady_clock reads on Linux, which TimeSource::steady() uses: it stands still
    // while the computer is suspended, as the clocks do.
    int descriptor = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    std::optional<QSocketNotifier> expiry;
};

PreciseAlarm::PreciseAlarm(QObject *parent) : QObject(parent), m_native(std::make_unique<Native>())
{
    if (!isValid())
        return;
    m_native->expiry.emplace(m_native->descriptor, QSocketNotifier::Read);
    connect(&*m_native->expiry, &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        // Nothing to read: the alarm was disarmed or set again after it had rung.
        if (read(m_native->descriptor, &expirations, sizeof expirations) == sizeof expirations)
            Q_EMIT rang();
    });
}

PreciseAlarm::~PreciseAlarm()
{
    if (!isValid())
        return;
    m_native->expiry->setEnabled(false);
    close(m_native->descriptor);
}

bool PreciseAlarm::isValid() const
{
    return m_native->descriptor >= 0;
}

void PreciseAlarm::arm(std::chrono::nanoseconds wait)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    itimerspec once{};
    once.it_value.tv_sec = seconds.count();
    once.it_value.tv_nsec = (wait - seconds).count();
    // Setting the time also clears an expiry not yet read.
    timerfd_settime(m_native->descriptor, 0, &once, nullptr);
}
