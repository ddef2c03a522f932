// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchtime.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// Starting the programs the footprint is measured on, talking to them, and reading what the
// kernel counts for them in /proc. Failures are thrown as std::runtime_error.

// A program to start: what messages call it, its words and its whole environment.
struct Command
{
    std::string what;
    std::vector<std::string> words;
    std::vector<std::string> environment;
};

// A running program that speaks probechannel.h.
struct Probe
{
    std::string what;
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    // An unnamed file that holds its standard error, shown when it fails.
    int errors = -1;
    std::string unread;
    bench::Nanos spawnedAt{};
    bench::Nanos firstFrameAt{};
    std::string platform;
    double scale = 0;
};

// Starts the probe and waits for its first frame.
Probe startProbe(const Command &command);
void endProbe(Probe &probe);
// Ends every probe still running, when the measuring has failed.
void endAllProbes();
long residentKiB(const Probe &probe);

// Writes one of probechannel.h's commands to the probe.
void tell(Probe &probe, const char *command);
// Reads the probe's lines up to its end report, which is left out.
std::vector<std::string> readReport(Probe &probe);
// Throws, naming the probe and showing the end of its standard error.
[[noreturn]] void failWith(const Probe &probe, const std::string &why);

struct TaskCounts
{
    long wakeUps = 0;
    bench::Nanos cpu{};
};

// Wake-ups and CPU time of one process over a phase, summed over its threads.
//
// A wake-up is counted as a voluntary context switch of any thread of the process, read from
// /proc/PID/task/*/status: a thread gives up the CPU voluntarily when it goes to sleep (in
// poll, on a futex...), and each such sleep ends in a wake-up. CPU time is the threads' time
// on a CPU from /proc/PID/task/*/schedstat. Both are read on every poll, so that threads
// that end during a phase are counted up to their last reading.
class Watch
{
public:
    // Instants are told in seconds after the origin.
    Watch(const Probe &probe, bench::Nanos origin);

    void poll();

    bench::Nanos startedAt() const { return m_startedAt; }
    bench::Nanos polledAt() const { return m_polledAt; }
    double seconds() const;
    long wakeUps() const { return m_wakeUps; }
    double cpuMsPerSecond() const;
    // Wake-ups by thread name.
    const std::map<std::string, long> &byThread() const { return m_byThread; }
    // The polls that found wake-ups, in seconds after the origin.
    const std::vector<double> &wokeAt() const { return m_wokeAt; }

private:
    long pollTasks();
    long pollTask(const std::filesystem::path &task);

    const Probe &m_probe;
    bench::Nanos m_origin{};
    std::map<long, TaskCounts> m_last;
    std::map<std::string, long> m_byThread;
    std::vector<double> m_wokeAt;
    long m_wakeUps = 0;
    bench::Nanos m_cpu{};
    bench::Nanos m_startedAt{};
    bench::Nanos m_polledAt{};
    bool m_started = false;
};

// How often watches are polled.
constexpr bench::Nanos pollPeriod = std::chrono::milliseconds(100);

// Polls both watches every pollPeriod for the length of time.
void watchTogether(bench::Nanos length, Watch &ours, Watch &reference);
