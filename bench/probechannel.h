// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the footprint tool and the probes it starts say to each other, a line at a time: the
// probe reports on its standard output, the tool asks on the probe's standard input. Each
// report is given as the pattern the probe prints it with and the one the tool reads it by.
namespace bench {

// Once the first top-level window is painted and handed to the window system: the monotonic
// time in nanoseconds, Qt's platform and the window's device pixel ratio.
constexpr const char *firstFrameReport = "first-frame %lld %s %.2f\n";
constexpr const char *firstFrameScan = "first-frame %lld %63s %lf";

// Starts the probe's countdown: the clock's left "Cambio" is pressed, which starts its right
// side; the text window starts counting down.
constexpr const char *runCommand = "run\n";

// Asks for the countdown so far. The probe answers with the instant the run began, one line per
// tick (its instant, once the tick's handlers have run, and the main thread's CPU time from the
// start of its repaint until the event loop waits again, both in nanoseconds; -1 where no
// repaint came before the next tick), then the end line.
constexpr const char *reportCommand = "report\n";
constexpr const char *runReport = "run-at %lld\n";
constexpr const char *tickReport = "tick %lld %lld\n";
constexpr const char *endReport = "end";

} // namespace bench
