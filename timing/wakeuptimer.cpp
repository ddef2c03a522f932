// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wakeuptimer.h"

#include <algorithm>

using namespace std::chrono_literals;

WakeUpTimer::WakeUpTimer(QObject *parent) : QObject(parent)
{
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &WakeUpTimer::timeout);
    connect(&m_alarm, &PreciseAlarm::rang, this, &WakeUpTimer::timeout);
}

void WakeUpTimer::start(std::chrono::nanoseconds wait)
{
    // A zero time would disarm the alarm instead.
    arm(std::max(wait, 1ns));
}

void WakeUpTimer::stop()
{
    arm(0ns);
}

void WakeUpTimer::arm(std::chrono::nanoseconds wait)
{
    if (m_alarm.isValid())
        m_alarm.arm(wait);
    else
        armFallback(wait);
}

void WakeUpTimer::armFallback(std::chrono::nanoseconds wait)
{
    // Rounded up: a wake-up before the instant would find its tick not yet due.
    if (wait > 0ns)
        m_fallback.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    else
        m_fallback.stop();
}
