// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Footprint of the clock on each way a player runs it, against a plain Qt Widgets window of
// the same size showing one line of text, each in a process of its own on the same display in
// the same run: time from the start of the process to its first painted frame, memory after
// start, CPU time and wake-ups while the clock is stopped and while one side runs (the text
// then counting down once a second), how late the ticks come, and the CPU time of one tick's
// repaint. Prints Markdown tables: one per way, then all ways side by side.
//
// Usage: footprint CLOCK_PROBE BASELINE_PROBE --way NAME PLATFORM SCALE VARIABLE=VALUE...
// A way is named for the tables, with the Qt platform and the scale its windows must come up
// at, and the variable that leads to its display (DISPLAY=:1, WAYLAND_DISPLAY=wayland-1).
// The clock is started as a desktop starts it, choosing its platform itself; the baselines
// are told the platform. The probes and what they say are in probechannel.h; how processes
// are started and watched, wake-ups counted among them, is in processwatch.h.
#include "benchtime.h"
#include "probechannel.h"
#include "processwatch.h"
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

using namespace std::chrono_literals;
using bench::Nanos;
using bench::toMs;
using bench::toSeconds;

namespace {

constexpr int startRuns = 7;
constexpr auto settleTime = 1s;
// The clock must not wake at all for this long after its first frame.
constexpr auto stoppedLength = 60s;
// Running is watched from after the first tick, so that the press is not counted.
constexpr auto runSettle = 1500ms;
constexpr auto runningLength = 40s;

struct Way
{
    std::string name;
    std::string platform;
    double scale = 1;
    std::string display;
};

struct Programs
{
    Command clock, text, bare;
};

// The tool's own environment, without what chooses a display or a platform, with the way's
// display, and for the baselines its platform.
std::vector<std::string> environmentOn(const Way &way, bool toldPlatform)
{
    std::vector<std::string> environment;
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            environment.push_back(entry);
    }
    environment.push_back(way.display);
    if (toldPlatform)
        environment.push_back("QT_QPA_PLATFORM=" + way.platform);
    return environment;
}

Programs programsOn(const Way &way, const std::string &clockProbe, const std::string &baseline)
{
    return {{"the clock", {clockProbe}, environmentOn(way, false)},
            {"the one-line text window", {baseline, "--text"}, environmentOn(way, true)},
            {"the bare window", {baseline}, environmentOn(way, true)}};
}

// Starts a probe and checks that it came up on the way's platform, at its scale.
Probe startOn(const Way &way, const Command &command)
{
    Probe probe = startProbe(command);
    if (probe.platform != way.platform || std::abs(probe.scale - way.scale) > 0.01)
        failWith(probe, "came up on " + probe.platform + " at scale " +
                            bench::format("%g", probe.scale) + ", not on " + way.platform +
                            " at scale " + bench::format("%g", way.scale));
    return probe;
}

struct StartFigures
{
    std::vector<double> startUpMs;
    std::vector<double> residentMiB;
};

void startOnce(const Way &way, const Command &command, StartFigures &figures)
{
    Probe probe = startOn(way, command);
    std::this_thread::sleep_for(settleTime);
    figures.startUpMs.push_back(toMs(probe.firstFrameAt - probe.spawnedAt));
    figures.residentMiB.push_back(residentKiB(probe) / 1024.0);
    endProbe(probe);
}

// Starts each program once to warm the caches, then all in turns, each round in another
// order, so that a change in the machine's load falls on all alike.
std::vector<StartFigures> measureStarts(const Way &way, const std::vector<Command> &commands)
{
    std::vector<StartFigures> figures(commands.size());
    StartFigures warmUp;
    for (const Command &command : commands)
        startOnce(way, command, warmUp);
    for (int run = 0; run < startRuns; ++run) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const std::size_t which = (i + run) % commands.size();
            startOnce(way, commands[which], figures[which]);
        }
    }
    return figures;
}

// A probe's countdown as it reports it.
struct Countdown
{
    Nanos runAt{};
    std::vector<Nanos> tickAt;
    std::vector<double> repaintUs;

    // How late each tick came against the ideal instant run + k s.
    std::vector<double> latenessMs() const
    {
        std::vector<double> late;
        for (std::size_t k = 0; k < tickAt.size(); ++k)
            late.push_back(toMs(tickAt[k] - runAt - std::chrono::seconds(k + 1)));
        return late;
    }
    long ticksWithin(const Watch &watch) const
    {
        return std::count_if(tickAt.begin(), tickAt.end(), [&](Nanos at) {
            return at >= watch.startedAt() && at <= watch.polledAt();
        });
    }
};

Countdown countdownOf(Probe &probe)
{
    tell(probe, bench::reportCommand);
    Countdown countdown;
    for (const std::string &line : readReport(probe)) {
        long long at = 0, cpu = 0;
        if (std::sscanf(line.c_str(), bench::runReport, &at) == 1)
            countdown.runAt = Nanos(at);
        else if (std::sscanf(line.c_str(), bench::tickReport, &at, &cpu) == 2) {
            countdown.tickAt.push_back(Nanos(at));
            if (cpu >= 0)
                countdown.repaintUs.push_back(double(cpu) / 1000);
        } else
            failWith(probe, "reported \"" + line + "\"");
    }
    return countdown;
}

// One program's figures over both phases.
struct PhaseFigures
{
    long stoppedWakeUps = 0;
    double stoppedCpu = 0;
    double runningCpu = 0;
    double wakeUpsPerTick = 0;
    Countdown countdown;
    std::string detail;
};

// One line on a phase's wake-ups: how many, by which threads, and when.
std::string wakeUpDetail(const std::string &phase, const Watch &watch)
{
    std::string text = "- " + phase + ": " + std::to_string(watch.wakeUps()) + " in " +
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
    return text + " s\n";
}

PhaseFigures figuresOf(const std::string &name, const char *running, const Watch &stoppedWatch,
                       const Watch &runningWatch, Countdown countdown)
{
    const long ticks = countdown.ticksWithin(runningWatch);
    return {stoppedWatch.wakeUps(),
            stoppedWatch.cpuMsPerSecond(),
            runningWatch.cpuMsPerSecond(),
            ticks > 0 ? double(runningWatch.wakeUps()) / double(ticks) : 0,
            std::move(countdown),
            wakeUpDetail(name + ", stopped", stoppedWatch) +
                wakeUpDetail(name + ", " + running, runningWatch)};
}

struct Phases
{
    PhaseFigures clock, text;
};

// Both programs side by side: first both idle, the clock from its first frame on, then both
// counting down. The text window starts first, so that the clock, as a player's, keeps the
// focus and is woken by no other window.
Phases measurePhases(const Way &way, const Programs &programs)
{
    Probe text = startOn(way, programs.text);
    Probe clock = startOn(way, programs.clock);
    const Nanos origin = clock.firstFrameAt;
    Watch clockStopped(clock, origin);
    Watch textStopped(text, origin);
    watchTogether(stoppedLength, clockStopped, textStopped);
    tell(clock, bench::runCommand);
    tell(text, bench::runCommand);
    std::this_thread::sleep_for(runSettle);
    Watch clockRunning(clock, origin);
    Watch textRunning(text, origin);
    watchTogether(runningLength, clockRunning, textRunning);
    Phases phases{
        figuresOf("clock", "one side running", clockStopped, clockRunning, countdownOf(clock)),
        figuresOf("text window", "counting down", textStopped, textRunning, countdownOf(text))};
    endProbe(clock);
    endProbe(text);
    return phases;
}

// One figure of a way: the clock's, the text window's, and the clock's target.
struct Row
{
    std::string what;
    std::string unit;
    double clock = 0;
    double text = 0;
    const char *pattern = "%.2f";
    std::string target;
    std::optional<bool> met;
    // The target is set on clock / text, which the side-by-side table shows.
    bool ratioTarget = false;

    std::string label() const { return unit.empty() ? what : what + " (" + unit + ")"; }
    // The side-by-side table's.
    std::string summaryLabel() const { return ratioTarget ? what + ", clock / text" : label(); }
    std::string summary() const
    {
        const std::string value =
            ratioTarget ? bench::ratio(clock, text) : bench::format(pattern, clock);
        return met == false ? "**" + value + "**" : value;
    }
};

std::vector<Row> startRows(const std::vector<StartFigures> &starts)
{
    const double startUp = bench::median(starts[0].startUpMs);
    const double textStartUp = bench::median(starts[1].startUpMs);
    const double resident = bench::median(starts[0].residentMiB);
    const double textResident = bench::median(starts[1].residentMiB);
    return {{"start-up to first painted frame", "ms", startUp, textStartUp, "%.1f", "≤ 1.05×",
             startUp <= 1.05 * textStartUp, true},
            {"resident memory after start", "MiB", resident, textResident, "%.1f", "≤ 1.05×",
             resident <= 1.05 * textResident, true}};
}

// On X11 a tick needs the one wake-up of its timer. On Wayland the compositor answers a frame
// twice, telling when to draw the next and handing the buffer back: a wake-up for each.
Row wakeUpsPerTickRow(const Way &way, const Phases &phases)
{
    const double perTick = phases.clock.wakeUpsPerTick;
    const bool onX11 = way.platform == "xcb";
    return {"wake-ups per tick, one side running",
            "",
            perTick,
            phases.text.wakeUpsPerTick,
            "%.2f",
            onX11 ? "1 on X11" : "≤ 3 on Wayland",
            onX11 ? std::abs(perTick - 1) < 0.005 : perTick <= 3.005};
}

std::vector<Row> phaseRows(const Way &way, const Phases &phases)
{
    const PhaseFigures &clock = phases.clock;
    const PhaseFigures &text = phases.text;
    const std::vector<double> late = clock.countdown.latenessMs();
    const std::vector<double> textLate = text.countdown.latenessMs();
    const double median = bench::median(late);
    const double p99 = bench::quantile(late, 0.99);
    const std::string stopped = bench::format("wake-ups while stopped, %.0f s from the first frame",
                                              toSeconds(stoppedLength));
    return {
        {stopped, "", double(clock.stoppedWakeUps), double(text.stoppedWakeUps), "%.0f", "none",
         clock.stoppedWakeUps == 0},
        {"CPU while stopped", "ms per s", clock.stoppedCpu, text.stoppedCpu, "%.3f", "", {}},
        wakeUpsPerTickRow(way, phases),
        {"CPU, one side running", "ms per s", clock.runningCpu, text.runningCpu, "%.3f", "", {}},
        {"median tick lateness", "ms", median, bench::median(textLate), "%.3f", "≤ 0.5",
         median <= 0.5},
        {"99th percentile tick lateness", "ms", p99, bench::quantile(textLate, 0.99), "%.3f", "≤ 1",
         p99 <= 1},
        {"main thread's CPU for one tick's repaint, median",
         "µs",
         bench::median(clock.countdown.repaintUs),
         bench::median(text.countdown.repaintUs),
         "%.0f",
         "",
         {}}};
}

void printRows(const Way &way, const std::vector<Row> &rows)
{
    std::printf("| %s | clock | one-line text window | clock / text | target | met |\n",
                way.name.c_str());
    std::printf("|---|---:|---:|---:|---|---|\n");
    for (const Row &row : rows) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", row.label().c_str(),
                    bench::format(row.pattern, row.clock).c_str(),
                    bench::format(row.pattern, row.text).c_str(),
                    bench::ratio(row.clock, row.text).c_str(), row.target.c_str(),
                    !row.met   ? ""
                    : *row.met ? "yes"
                               : "**no**");
    }
}

void printStarts(const char *name, const StartFigures &figures)
{
    std::printf(" %s:", name);
    for (double ms : figures.startUpMs)
        std::printf(" %.1f", ms);
    std::printf(".");
}

void reportStarts(const Way &way, const std::vector<StartFigures> &starts)
{
    const double bareStartUp = bench::median(starts[2].startUpMs);
    const double bareResident = bench::median(starts[2].residentMiB);
    std::printf("\nThe bare window, without text, on %s: start-up %.1f ms (clock / bare %s), "
                "resident memory %.1f MiB (clock / bare %s).\n\nStart-ups (ms):",
                way.name.c_str(), bareStartUp,
                bench::ratio(bench::median(starts[0].startUpMs), bareStartUp).c_str(), bareResident,
                bench::ratio(bench::median(starts[0].residentMiB), bareResident).c_str());
    printStarts("clock", starts[0]);
    printStarts("text window", starts[1]);
    printStarts("bare window", starts[2]);
    std::printf("\n");
}

void reportPhases(const Way &way, const Phases &phases)
{
    std::printf("\nTicks counted down, and taken for the lateness: clock %zu, text window %zu. "
                "Wake-ups on %s by thread, and when they came, in seconds after the clock's "
                "first frame:\n\n%s%s",
                phases.clock.countdown.tickAt.size(), phases.text.countdown.tickAt.size(),
                way.name.c_str(), phases.clock.detail.c_str(), phases.text.detail.c_str());
}

std::vector<Row> measureWay(const Way &way, const std::string &clock, const std::string &baseline)
{
    const Programs programs = programsOn(way, clock, baseline);
    const std::vector<StartFigures> starts =
        measureStarts(way, {programs.clock, programs.text, programs.bare});
    const Phases phases = measurePhases(way, programs);
    std::vector<Row> rows = startRows(starts);
    for (Row &row : phaseRows(way, phases))
        rows.push_back(std::move(row));
    std::printf("### Footprint on %s\n\n", way.name.c_str());
    printRows(way, rows);
    reportStarts(way, starts);
    reportPhases(way, phases);
    std::printf("\n");
    std::fflush(stdout);
    return rows;
}

void printSideBySide(const std::vector<Way> &ways, const std::vector<std::vector<Row>> &rows)
{
    std::printf("### The clock on every way, side by side\n\n"
                "Start-up and memory as clock / text window, the rest as the clock's figures; "
                "in bold where the target is not met.\n\n| |");
    for (const Way &way : ways)
        std::printf(" %s |", way.name.c_str());
    std::printf(" target |\n|---|");
    for (std::size_t i = 0; i < ways.size(); ++i)
        std::printf("---:|");
    std::printf("---|\n");
    for (std::size_t row = 0; row < rows[0].size(); ++row) {
        std::printf("| %s |", rows[0][row].summaryLabel().c_str());
        for (const std::vector<Row> &wayRows : rows)
            std::printf(" %s |", wayRows[row].summary().c_str());
        std::string targets;
        for (std::size_t way = 0; way < ways.size(); ++way) {
            const std::string &target = rows[way][row].target;
            if (targets.find(target) == std::string::npos)
                targets += (targets.empty() ? "" : ", ") + target;
        }
        std::printf(" %s |\n", targets.c_str());
    }
}

void printMethod()
{
    std::printf("Footprint: %d starts of each program, then %.0f s stopped and %.0f s with one "
                "side running, on each way; how it is measured: docs/benchmark.md.\n\n",
                startRuns, toSeconds(stoppedLength), toSeconds(runningLength));
}

std::vector<Way> waysFrom(int argc, char *argv[])
{
    std::vector<Way> ways;
    for (int i = 3; i + 4 < argc && std::strcmp(argv[i], "--way") == 0; i += 5)
        ways.push_back({argv[i + 1], argv[i + 2], std::stod(argv[i + 3]), argv[i + 4]});
    if (ways.empty() || 3 + 5 * int(ways.size()) != argc)
        throw std::runtime_error("usage: footprint CLOCK_PROBE BASELINE_PROBE "
                                 "--way NAME PLATFORM SCALE VARIABLE=VALUE...");
    return ways;
}

} // namespace

int main(int argc, char *argv[])
{
    // A probe that has died must fail the tool with its story, not end it by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::string measuring = "the arguments";
    try {
        const std::vector<Way> ways = waysFrom(argc, argv);
        printMethod();
        std::vector<std::vector<Row>> rows;
        for (const Way &way : ways) {
            measuring = way.name;
            rows.push_back(measureWay(way, argv[1], argv[2]));
        }
        printSideBySide(ways, rows);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "footprint: on %s: %s\n", measuring.c_str(), failure.what());
        endAllProbes();
        return 1;
    }
    return 0;
}
