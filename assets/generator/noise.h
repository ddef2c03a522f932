// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A fixed integer hash stands in for a random generator: the pictures are
// checked into the repository, so redrawing them must give the same bytes.
// Returns a value in [0, 1).
constexpr double noise(std::uint32_t seed, std::uint32_t index)
{
    std::uint32_t h = (seed * 0x9e3779b9u) ^ (index + 0x7f4a7c15u);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return double(h) / 4294967296.0;
}
