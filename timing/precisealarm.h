// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <chrono>
#include <memory>

// The operating system's own one-shot alarm, set to the nanosecond on the monotonic clock and
// heard by Qt's event loop: the kernel's timer descriptor on Linux, a high-resolution waitable
// timer on Windows.
class PreciseAlarm : public QObject
{
    Q_OBJECT

public:
    explicit PreciseAlarm(QObject *parent = nullptr);
    ~PreciseAlarm() override;

    // False where the system gave no alarm (none left to the process).
    bool isValid() const;
    // Replaces the alarm to come, and silences one that rang but has not been heard yet; a
    // wait of zero disarms.
    void arm(std::chrono::nanoseconds wait);

Q_SIGNALS:
    void rang();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};
