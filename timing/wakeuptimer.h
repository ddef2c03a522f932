// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <optional>

// Wakes the event loop once, after a wait given to the nanosecond on the monotonic clock.
//
// A QTimer of Qt 6.4 takes whole milliseconds, and Qt's GLib event loop rounds every wait up to
// the next millisecond: a tick armed through them came one to two milliseconds after it was
// due. A timer descriptor of the kernel makes the loop's poll return at the instant itself,
// for the same single wake-up. Where the kernel gives no descriptor (none left to the
// process), a precise QTimer wakes it instead, to the millisecond.
class WakeUpTimer : public QObject
{
    Q_OBJECT

public:
    explicit WakeUpTimer(QObject *parent = nullptr);
    ~WakeUpTimer() override;

    // Replaces any wake-up still to come; a wait of zero or less wakes as soon as possible.
    void start(std::chrono::nanoseconds wait);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    // A wait of zero disarms.
    void arm(std::chrono::nanoseconds wait);
    void armFallback(std::chrono::nanoseconds wait);
    void armDescriptor(std::chrono::nanoseconds wait);
    void expired();

    int m_descriptor;
    // Only with a descriptor.
    std::optional<QSocketNotifier> m_expiry;
    // Only without one.
    QTimer m_fallback;
};
