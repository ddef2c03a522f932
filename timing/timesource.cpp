// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timesource.h"

namespace {

// Gives every caller of steady() the same clock object, built on first use, reading the standard
// steady clock in nanoseconds.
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
