// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockstart.h"

int main(int argc, char *argv[])
{
    return runClock(argc, argv);
}
