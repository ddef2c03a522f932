// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "precisealarm.h"

#include <QObject>
#include <QTimer>
#include <chrono>

// Wakes the event loop once, after a wait given to the nanosecond on the monotonic clock.
//
// A QTimer of Qt 6.4 takes whole milliseconds, and Qt's GLib event loop rounds every wait up to
// the next millisecond: a tick armed through them came one to two milliseconds after it was
// due. The system's own alarm (PreciseAlarm) makes the loop return at the instant itself, for
// the same single wake-up. Where the system gives none (no descriptor left to the process), a
// precise QTimer wakes it instead, to the millisecond.
class WakeUpTimer : public QObject
{
    Q_OBJECT

public:
    explicit WakeUpTimer(QObject *parent = nullptr);

    // Replaces any wake-up still to come; a wait of zero or less wakes as soon as possible.
    void start(std::chrono::nanoseconds wait);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    // A wait of zero disarms.
    void arm(std::chrono::nanoseconds wait);
    void armFallback(std::chrono::nanoseconds wait);

    PreciseAlarm m_alarm;
    // Only without the system's alarm.
    QTimer m_fallback;
};
