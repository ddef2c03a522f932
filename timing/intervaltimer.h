// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timesource.h"
#include "wakeuptimer.h"

#include <QObject>

// Ticks once per interval of enabled time, on a fixed schedule of a monotonic clock: a late
// tick does not push the next ones back, ticks missed while the event loop was held up come
// as soon as it runs again, and the part of a period that had passed when the timer was
// disabled counts towards its next tick.
class IntervalTimer : public QObject
{
    Q_OBJECT

public:
    explicit IntervalTimer(const TimeSource &time, QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Enabling an enabled timer, or disabling a disabled one, changes nothing.
    void setEnabled(bool enabled);

    std::chrono::milliseconds interval() const { return m_interval; }
    // Intervals below 1 ms are taken as 1 ms.
    void setInterval(std::chrono::milliseconds interval);

    // Emits every tick that is due by now, then waits for the next one. The platform timer
    // calls it on time; tests call it after moving virtual time.
    void deliverDueTicks();

Q_SIGNALS:
    void timeout();

private:
    void armWakeUp();

    const TimeSource &m_time;
    WakeUpTimer m_wakeUp;
    std::chrono::milliseconds m_interval{1000};
    bool m_enabled = false;
    // While enabled: when the next tick is due.
    TimeSource::Duration m_nextDue{};
    // While disabled: enabled time since the last tick. It can exceed the interval when the
    // timer was disabled before it could deliver ticks that were already due.
    TimeSource::Duration m_carried{};
};
