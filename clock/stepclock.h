// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockreading.h"

namespace gameclock {

// Takes one second off the reading. 0 h 0 m 0 s is the end of a side's time and stays so.
// A reading with a negative value cannot come from the fields and is left unchanged.
void StepClock(ClockReading &reading);

// True while a step would still take time off the reading: a side that shows it is counting
// down; one at zero, or holding a value no step changes, is not.
bool hasTimeLeft(const ClockReading &reading);

} // namespace gameclock
