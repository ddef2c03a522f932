// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchtime.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// Starting the programs the footprint is measured on, and reading what the kernel counts for
// them in /proc. Failures are thrown as std::runtime_error.

using Command = std::vector<std::string>;

// A program that prints bench::firstFrameReport once its window is painted.
struct Probe
{
    pid_t pid = -1;
    int output = -1;
    bench::Nanos spawnedAt{};
    bench::Nanos firstFrameAt{};
};

// Starts the probe and waits for its first frame.
Probe startProbe(const Command &command);
void endProbe(Probe &probe);
long residentKiB(const Probe &probe);

// Runs a program to its end; whether it succeeded.
bool runToEnd(const Command &command);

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
    explicit Watch(const Probe &probe);

    void poll();

    double seconds() const;
    long wakeUps() const { return m_wakeUps; }
    double wakeUpsPerSecond() const;
    double cpuMsPerSecond() const;
    // Wake-ups by thread name.
    const std::map<std::string, long> &byThread() const { return m_byThread; }
    // The polls that found wake-ups, in seconds after the first frame.
    const std::vector<double> &wokeAt() const { return m_wokeAt; }

private:
    long pollTasks();
    long pollTask(const std::filesystem::path &task);

    const Probe &m_probe;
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
