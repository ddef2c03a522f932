// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stepclock.h"

namespace gameclock {

void StepClock(ClockReading &reading)
{
    if (reading.s < 0 || reading.m < 0 || reading.h < 0)
        return;
    if (reading.s > 0) {
        --reading.s;
        return;
    }
    // The seconds are used up: borrow a minute while there is one, whatever the hours,
    // and only then an hour.
    if (reading.m > 0) {
        reading.s = 59;
        --reading.m;
        return;
    }
    if (reading.h > 0) {
        reading.s = 59;
        reading.m = 59;
        --reading.h;
    }
}

bool hasTimeLeft(const ClockReading &reading)
{
    ClockReading stepped = reading;
    StepClock(stepped);
    return stepped != reading;
}

} // namespace gameclock
