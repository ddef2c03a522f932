// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clockreading.h"

#include <string>

namespace gameclock {

// A reading in Spanish words, as a screen reader should say it (UTF-8): "4 minutos 59 segundos",
// "1 hora 1 minuto", "5 minutos". Units that stand at 0 are left out; hours are said only when
// there are any. A reading with nothing left is "0 segundos", so that the listener hears a unit.
std::string SpokenTime(const ClockReading &reading);

} // namespace gameclock
