// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Footprint of the clock against a minimal Qt Widgets window, each in a process of its own on
// the same X server: time from the start of the process to its first painted frame, memory
// after start, and CPU time and wake-ups while the clock is stopped and while a side runs.
// Prints a Markdown table.
//
// Usage: footprint CLOCK_PROBE BASELINE_PROBE
// Both probes print "first-frame <ns of the monotonic clock>" once their window is painted;
// the baseline given --text also shows one line of text. How processes are started and
// watched, wake-ups counted among them, is in processwatch.h.
#include "benchtime.h"
#include "processwatch.h"
#include "stats.h"
#include "windowlayout.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using bench::toMs;
using bench::toSeconds;

namespace {

constexpr int startRuns = 7;
constexpr auto settleTime = 1s;
constexpr auto phaseLength = 30s;

struct StartFigures
{
    std::vector<double> startUpMs;
    std::vector<double> residentMiB;
};

void startOnce(const Command &command, StartFigures &figures)
{
    Probe probe = startProbe(command);
    std::this_thread::sleep_for(settleTime);
    figures.startUpMs.push_back(toMs(probe.firstFrameAt - probe.spawnedAt));
    figures.residentMiB.push_back(residentKiB(probe) / 1024.0);
    endProbe(probe);
}

// Starts each program once to warm the caches, then all in turns, each round in another
// order, so that a change in the machine's load falls on all alike.
std::vector<StartFigures> measureStarts(const std::vector<Command> &commands)
{
    std::vector<StartFigures> figures(commands.size());
    StartFigures warmUp;
    for (const Command &command : commands)
        startOnce(command, warmUp);
    for (int run = 0; run < startRuns; ++run) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const std::size_t which = (i + run) % commands.size();
            startOnce(commands[which], figures[which]);
        }
    }
    return figures;
}

// Clicks with the real pointer in the middle of the left side's "Cambio", as its player would.
void pressLeftCambio()
{
    constexpr QPoint middle = WindowLayout::sides[0].switchButton.place.center();
    if (!runToEnd({"xdotool", "search", "--onlyvisible", "--name", "^Tirvalend$", "mousemove",
                   "--window", "%1", std::to_string(middle.x()), std::to_string(middle.y()),
                   "click", "1"}))
        throw std::runtime_error("could not press the clock's Cambio");
}

struct PhaseFigures
{
    double wakeUpsPerSecond = 0;
    double cpuMsPerSecond = 0;
    long wakeUps = 0;
};

PhaseFigures figuresOf(const Watch &watch)
{
    return {watch.wakeUpsPerSecond(), watch.cpuMsPerSecond(), watch.wakeUps()};
}

struct Phases
{
    PhaseFigures oursStopped, baseStopped, oursRunning, baseRunning;
    std::string detail;
};

// One line on a phase's wake-ups: how many, by which threads, and when.
std::string wakeUpDetail(const char *phase, const Watch &watch)
{
    std::string text = std::string("- ") + phase + ": " + std::to_string(watch.wakeUps()) + " in " +
                       bench::format("%.1f s;", watch.seconds());
    for (const auto &[name, count] : watch.byThread())
        text += " " + name + " " + std::to_string(count) + ",";
    text += " at";
    // The first and the last few show both a steady beat and what breaks it.
    const std::vector<double> &wokeAt = watch.wokeAt();
    for (std::size_t i = 0; i < wokeAt.size(); ++i) {
        if (i < 4 || i + 4 >= wokeAt.size())
            text += bench::format(" %.1f", wokeAt[i]);
        else if (i == 4)
            text += " ...";
    }
    return text + " s after the first frame\n";
}

// Both programs run side by side: first both idle, then with the clock's right side running.
Phases measurePhases(const Command &clock, const Command &baseline)
{
    Probe oursProbe = startProbe(clock);
    Probe baselineProbe = startProbe(baseline);
    std::this_thread::sleep_for(2s);
    Phases phases;
    Watch oursStopped(oursProbe);
    Watch baseStopped(baselineProbe);
    watchTogether(phaseLength, oursStopped, baseStopped);
    pressLeftCambio();
    std::this_thread::sleep_for(settleTime);
    Watch oursRunning(oursProbe);
    Watch baseRunning(baselineProbe);
    watchTogether(phaseLength, oursRunning, baseRunning);
    endProbe(oursProbe);
    endProbe(baselineProbe);
    return {figuresOf(oursStopped), figuresOf(baseStopped), figuresOf(oursRunning),
            figuresOf(baseRunning),
            wakeUpDetail("stopped", oursStopped) + wakeUpDetail("one side running", oursRunning)};
}

void printRow(const char *what, double ours, double reference, const char *pattern,
              const std::string &target, bool met)
{
    std::printf("| %s | %s | %s | %s | %s | %s |\n", what, bench::format(pattern, ours).c_str(),
                bench::format(pattern, reference).c_str(), bench::ratio(ours, reference).c_str(),
                target.c_str(),
                target.empty() ? ""
                : met          ? "yes"
                               : "**no**");
}

void printStarts(const char *name, const StartFigures &figures)
{
    std::printf("%s:", name);
    for (double ms : figures.startUpMs)
        std::printf(" %.1f", ms);
    std::printf(" ms.");
}

void reportStarts(const StartFigures &ours, const StartFigures &base, const StartFigures &text)
{
    const double startUp = bench::median(ours.startUpMs);
    const double baseStartUp = bench::median(base.startUpMs);
    const double resident = bench::median(ours.residentMiB);
    const double baseResident = bench::median(base.residentMiB);
    printRow("start-up to first painted frame (ms)", startUp, baseStartUp, "%.1f", "≤ 1.2×",
             startUp <= 1.2 * baseStartUp);
    printRow("resident memory after start (MiB)", resident, baseResident, "%.1f", "≤ 1.15×",
             resident <= 1.15 * baseResident);
    printRow("*same window showing one line of text:* start-up (ms)", startUp,
             bench::median(text.startUpMs), "%.1f", "", true);
    printRow("*same window showing one line of text:* resident (MiB)", resident,
             bench::median(text.residentMiB), "%.1f", "", true);
}

void reportPhases(const Phases &phases)
{
    printRow("CPU stopped (ms per s)", phases.oursStopped.cpuMsPerSecond,
             phases.baseStopped.cpuMsPerSecond, "%.3f", "", true);
    printRow("wake-ups stopped (per s)", phases.oursStopped.wakeUpsPerSecond,
             phases.baseStopped.wakeUpsPerSecond, "%.2f", "none", phases.oursStopped.wakeUps == 0);
    printRow("CPU one side running (ms per s)", phases.oursRunning.cpuMsPerSecond,
             phases.baseRunning.cpuMsPerSecond, "%.3f", "", true);
    printRow("wake-ups one side running (per s)", phases.oursRunning.wakeUpsPerSecond,
             phases.baseRunning.wakeUpsPerSecond, "%.2f", "≤ 1 per s",
             phases.oursRunning.wakeUpsPerSecond <= 1.0);
}

void printStartUps(const std::vector<StartFigures> &starts)
{
    std::printf("\nStart-ups: ");
    printStarts("ours", starts[0]);
    std::printf(" ");
    printStarts("Baseline", starts[1]);
    std::printf(" ");
    printStarts("With text", starts[2]);
}

void report(const std::vector<StartFigures> &starts, const Phases &phases)
{
    std::printf("Start-up and memory: median of %d starts of each program, taken in turns. "
                "Stopped and running: %.0f s each, the clock and the baseline at the same time; "
                "the baseline stays idle.\n\n",
                startRuns, toSeconds(phaseLength));
    std::printf("| | ours | baseline | ours / baseline | target | met |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    reportStarts(starts[0], starts[1], starts[2]);
    reportPhases(phases);
    printStartUps(starts);
    std::printf("\n\nThe clock's wake-ups by thread, and when they came:\n\n%s\n",
                phases.detail.c_str());
}

void measureAndReport(const char *clockProbe, const char *baselineProbe)
{
    const Command clock{clockProbe};
    const Command baseline{baselineProbe};
    const Command textBaseline{baselineProbe, "--text"};
    std::printf("### Footprint\n\n");
    const std::vector<StartFigures> starts = measureStarts({clock, baseline, textBaseline});
    const Phases phases = measurePhases(clock, baseline);
    report(starts, phases);
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        if (argc != 3)
            throw std::runtime_error("usage: footprint CLOCK_PROBE BASELINE_PROBE");
        measureAndReport(argv[1], argv[2]);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "footprint: %s\n", failure.what());
        return 1;
    }
    return 0;
}
