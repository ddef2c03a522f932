// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "precisealarm.h"

#include <QWinEventNotifier>
#include <optional>
#include <windows.h>

namespace {

// The system's units for a wait, 100 ns; rounded up, as a ring before the instant would find
// its tick not yet due.
using TimerUnits = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

// A high-resolution timer (Windows 10 1803 on) rings to the tenth of a millisecond; the
// classic one only at the system's timer tick, so it is the second choice. Manual reset: it
// stays rung until set again, so a ring that is heard late is still seen to be current.
HANDLE createTimer()
{
    constexpr DWORD access = TIMER_MODIFY_STATE | SYNCHRONIZE;
    const DWORD flags = CREATE_WAITABLE_TIMER_MANUAL_RESET;
    if (HANDLE timer = CreateWaitableTimerExW(
            nullptr, nullptr, flags | CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, access))
        return timer;
    return CreateWaitableTimerExW(nullptr, nullptr, flags, access);
}

// Setting a timer clears its rung state, which cancelling alone keeps.
void disarm(HANDLE timer)
{
    LARGE_INTEGER never;
    never.QuadPart = -(LONGLONG(1) << 62);
    SetWaitableTimer(timer, &never, 0, nullptr, nullptr, FALSE);
    CancelWaitableTimer(timer);
}

} // namespace

struct PreciseAlarm::Native
{
    HANDLE timer = createTimer();
    std::optional<QWinEventNotifier> expiry;
};

PreciseAlarm::PreciseAlarm(QObject *parent) : QObject(parent), m_native(std::make_unique<Native>())
{
    if (!isValid())
        return;
    m_native->expiry.emplace(m_native->timer);
    connect(&*m_native->expiry, &QWinEventNotifier::activated, this, [this] {
        // Not rung now: disarmed or set again after the ring that was heard.
        if (WaitForSingleObject(m_native->timer, 0) != WAIT_OBJECT_0)
            return;
        disarm(m_native->timer);
        Q_EMIT rang();
    });
}

PreciseAlarm::~PreciseAlarm()
{
    if (!isValid())
        return;
    m_native->expiry->setEnabled(false);
    CloseHandle(m_native->timer);
}

bool PreciseAlarm::isValid() const
{
    return m_native->timer != nullptr;
}

void PreciseAlarm::arm(std::chrono::nanoseconds wait)
{
    if (wait <= std::chrono::nanoseconds::zero()) {
        disarm(m_native->timer);
        return;
    }
    LARGE_INTEGER due;
    // Negative: a wait from now rather than a date.
    due.QuadPart = -std::chrono::ceil<TimerUnits>(wait).count();
    SetWaitableTimer(m_native->timer, &due, 0, nullptr, nullptr, FALSE);
}
