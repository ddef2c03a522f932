// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the clock as a program: picks the platform, shows the window and returns the exit
// status when it is closed. argv[0] is the only argument read.
int runClock(int argc, char *argv[]);
