// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace gameclock {

// One side's time left, in the order the fields are read: seconds, minutes, hours.
struct ClockReading
{
    std::int16_t s = 0;
    std::int16_t m = 0;
    std::int16_t h = 0;

    friend bool operator==(const ClockReading &, const ClockReading &) = default;
};

} // namespace gameclock
