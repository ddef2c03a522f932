// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervaltimer.h"

#include <algorithm>

using namespace std::chrono_literals;

IntervalTimer::IntervalTimer(const TimeSource &time, QObject *parent)
    : QObject(parent), m_time(time)
{
    connect(&m_wakeUp, &WakeUpTimer::timeout, this, &IntervalTimer::deliverDueTicks);
}

void IntervalTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    const TimeSource::Duration now = m_time.now();
    if (enabled) {
        m_nextDue = now + m_interval - m_carried;
        armWakeUp();
    } else {
        m_carried = std::max(now - (m_nextDue - m_interval), TimeSource::Duration::zero());
        m_wakeUp.stop();
    }
}

void IntervalTimer::setInterval(std::chrono::milliseconds interval)
{
    const auto previous = m_interval;
    m_interval = std::max(interval, 1ms);
    if (m_enabled) {
        m_nextDue += m_interval - previous;
        armWakeUp();
    }
}

void IntervalTimer::deliverDueTicks()
{
    // Ticks due by the time of the call: a receiver slower than the interval would otherwise
    // make a new tick due during every one and never let the loop end. Those come at the next
    // wake-up. A receiver may disable the timer, so the flag is checked before every tick.
    const TimeSource::Duration now = m_time.now();
    while (m_enabled && now >= m_nextDue) {
        m_nextDue += m_interval;
        Q_EMIT timeout();
    }
    if (m_enabled)
        armWakeUp();
}

void IntervalTimer::armWakeUp()
{
    m_wakeUp.start(m_nextDue - m_time.now());
}
