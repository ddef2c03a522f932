// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One of the two clocks: One is the left clock, Two the right one.
enum class Side { One, Two };

constexpr Side otherSide(Side side)
{
    return side == Side::One ? Side::Two : Side::One;
}
