// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokentime.h"

#include <string_view>

namespace gameclock {

namespace {

struct Unit
{
    std::string_view one;
    std::string_view many;
};

constexpr Unit hours{"hora", "horas"};
constexpr Unit minutes{"minuto", "minutos"};
constexpr Unit seconds{"segundo", "segundos"};

// Adds "N unit" to the words, with the singular only for exactly one.
void addAmount(std::string &words, std::int16_t amount, const Unit &unit)
{
    if (!words.empty())
        words += ' ';
    words += std::to_string(amount);
    words += ' ';
    words += amount == 1 ? unit.one : unit.many;
}

} // namespace

std::string SpokenTime(const ClockReading &reading)
{
    std::string words;
    if (reading.h != 0)
        addAmount(words, reading.h, hours);
    if (reading.m != 0)
        addAmount(words, reading.m, minutes);
    if (reading.s != 0 || words.empty())
        addAmount(words, reading.s, seconds);
    return words;
}

} // namespace gameclock
