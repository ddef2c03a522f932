// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// Where interval timers read the time: the monotonic clock, or virtual time under test.
class TimeSource
{
public:
    // Time since an arbitrary, fixed origin; never goes back.
    using Duration = std::chrono::nanoseconds;

    virtual ~TimeSource() = default;
    virtual Duration now() const = 0;

    // The system's monotonic clock, which stands still while the computer sleeps; shared by
    // every timer that is not given another source.
    static const TimeSource &steady();
};
