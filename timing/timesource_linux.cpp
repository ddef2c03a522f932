// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timesource.h"

namespace {

// The standard library's steady clock is Linux's CLOCK_MONOTONIC, which stands still while
// the computer is suspended: a side running when the lid closes is charged nothing for the
// sleep, and the alarms, on the same clock, are not rung by it.
class SteadyTimeSource final : public TimeSource
{
public:
    Duration now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
};

} // namespace

const TimeSource &TimeSource::steady()
{
    static const SteadyTimeSource source;
    return source;
}
