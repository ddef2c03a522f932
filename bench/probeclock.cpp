// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock as its program starts it, for the footprint measurements; firstframe.cpp, linked
// beside it, reports its first frame.
#include "clockstart.h"

int main(int argc, char *argv[])
{
    return runClock(argc, argv);
}
