#pragma once

// One of the two clocks: One is the left clock, Two the right one.
enum class Side { One, Two };

constexpr Side otherSide(Side side)
{
    return side == Side::One ? Side::Two : Side::One;
}
