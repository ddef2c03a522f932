// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processwatch.h"

#include "firstframe.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

using bench::Nanos;
using bench::now;
using bench::toMs;
using bench::toSeconds;

namespace {

[[noreturn]] void fail(const std::string &why)
{
    throw std::runtime_error(why);
}

void redirect(posix_spawn_file_actions_t &actions, const int pipeEnds[2])
{
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
}

// Starts a program with its output on a pipe, if asked for, and its errors dropped.
pid_t spawn(const Command &command, int *output)
{
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0)
        fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output)
        redirect(actions, pipeEnds);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        fail("cannot start " + command[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return pid;
}

void readFirstFrame(Probe &probe)
{
    pollfd ready{probe.output, POLLIN, 0};
    if (poll(&ready, 1, 20'000) != 1)
        fail("no first frame within 20 s");
    char line[128] = {};
    const ssize_t length = read(probe.output, line, sizeof line - 1);
    long long ns = 0;
    if (length <= 0 || std::sscanf(line, bench::firstFrameReport, &ns) != 1)
        fail("no first-frame report");
    probe.firstFrameAt = Nanos(ns);
}

// The number after "Key:" in a /proc file.
long procValue(const std::filesystem::path &file, const std::string &key)
{
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
        if (word == key + ":") {
            long value = 0;
            in >> value;
            return value;
        }
    }
    return 0;
}

std::filesystem::path procOf(const Probe &probe)
{
    return "/proc/" + std::to_string(probe.pid);
}

TaskCounts countsOf(const std::filesystem::path &task)
{
    long long onCpu = 0;
    std::ifstream(task / "schedstat") >> onCpu;
    return {procValue(task / "status", "voluntary_ctxt_switches"), Nanos(onCpu)};
}

std::string nameOf(const std::filesystem::path &task)
{
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    return name;
}

} // namespace

Probe startProbe(const Command &command)
{
    Probe probe;
    probe.spawnedAt = now();
    probe.pid = spawn(command, &probe.output);
    readFirstFrame(probe);
    return probe;
}

void endProbe(Probe &probe)
{
    kill(probe.pid, SIGTERM);
    waitpid(probe.pid, nullptr, 0);
    close(probe.output);
}

long residentKiB(const Probe &probe)
{
    return procValue(procOf(probe) / "status", "VmRSS");
}

bool runToEnd(const Command &command)
{
    const pid_t pid = spawn(command, nullptr);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Watch::Watch(const Probe &probe) : m_probe(probe)
{
    poll();
}

void Watch::poll()
{
    const long wokeNow = pollTasks();
    m_wakeUps += wokeNow;
    if (wokeNow > 0)
        m_wokeAt.push_back(toSeconds(now() - m_probe.firstFrameAt));
    if (!m_started)
        m_startedAt = now();
    m_polledAt = now();
    m_started = true;
}

double Watch::seconds() const
{
    return toSeconds(m_polledAt - m_startedAt);
}

double Watch::wakeUpsPerSecond() const
{
    return double(m_wakeUps) / seconds();
}

double Watch::cpuMsPerSecond() const
{
    return toMs(m_cpu) / seconds();
}

long Watch::pollTasks()
{
    long wokeNow = 0;
    for (const auto &task : std::filesystem::directory_iterator(procOf(m_probe) / "task"))
        wokeNow += pollTask(task.path());
    return wokeNow;
}

// The thread's wake-ups since the last poll; the first poll only takes the counts.
long Watch::pollTask(const std::filesystem::path &task)
{
    const TaskCounts counts = countsOf(task);
    TaskCounts &last = m_last[std::stol(task.filename())];
    const long woke = counts.wakeUps - last.wakeUps;
    if (m_started) {
        m_cpu += counts.cpu - last.cpu;
        m_byThread[nameOf(task)] += woke;
    }
    last = counts;
    return m_started ? woke : 0;
}

void watchTogether(Nanos length, Watch &ours, Watch &reference)
{
    const Nanos end = now() + length;
    while (now() < end) {
        std::this_thread::sleep_for(pollPeriod);
        ours.poll();
        reference.poll();
    }
}
