// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processwatch.h"

#include "probechannel.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using bench::Nanos;
using bench::now;
using bench::toMs;
using bench::toSeconds;

namespace {

// How long a probe may take to answer: its first frame, or a report.
constexpr int answerTimeoutMs = 20'000;

// The probes started and not yet ended.
std::set<pid_t> running;

[[noreturn]] void fail(const std::string &why)
{
    throw std::runtime_error(why);
}

// The pointers lead into the strings of the words, so those must outlive their use and stay
// unchanged. The closing null is how the spawn call finds the end of an argument list or
// environment.
std::vector<char *> pointersTo(const std::vector<std::string> &words)
{
    std::vector<char *> pointers;
    for (const std::string &word : words)
        pointers.push_back(const_cast<char *>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the probe's program with its standard input and output on pipes and its errors in
// an unnamed file. All three ends the tool keeps are closed on exec, so no other probe holds
// them open.
void spawn(const Command &command, Probe &probe)
{
    int toProbe[2], fromProbe[2];
    probe.errors = open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (probe.errors < 0 || pipe2(toProbe, O_CLOEXEC) != 0 || pipe2(fromProbe, O_CLOEXEC) != 0)
        fail("no pipe or file for " + command.what);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 don't inherit close-on-exec, so the program keeps these three while
    // the descriptors they were copied from close as it starts.
    posix_spawn_file_actions_adddup2(&actions, toProbe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromProbe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, probe.errors, STDERR_FILENO);
    std::vector<char *> argv = pointersTo(command.words);
    std::vector<char *> envp = pointersTo(command.environment);
    if (posix_spawnp(&probe.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        fail("cannot start " + command.what + " (" + command.words[0] + ")");
    // Noted before the first frame is awaited: if that wait throws, the caller never gets a Probe,
    // and endAllProbes can still end the process.
    running.insert(probe.pid);
    posix_spawn_file_actions_destroy(&actions);
    close(toProbe[0]);
    // With a copy of the writing end left open here, reading would never reach the end of the
    // output when the probe exits, and readLine would wait out its whole timeout.
    close(fromProbe[1]);
    probe.input = toProbe[1];
    probe.output = fromProbe[0];
}

// The last lines the probe wrote on its standard error.
std::string errorsOf(const Probe &probe)
{
    std::string text(4096, '\0');
    const off_t size = lseek(probe.errors, 0, SEEK_END);
    // At most the last 4096 bytes are shown: a file of 10000 is read from 5904, one of 1000 from
    // its beginning.
    const off_t from = std::max<off_t>(0, size - off_t(text.size()));
    // Reading at a given position leaves alone the file offset, which the probe shares through its
    // copied descriptor.
    const ssize_t length = pread(probe.errors, text.data(), text.size(), from);
    text.resize(std::size_t(std::max<ssize_t>(0, length)));
    return text.empty() ? "(nothing on its standard error)" : text;
}

// How the probe ended, if it has.
std::string endOf(const Probe &probe)
{
    int status = 0;
    // WNOHANG makes this return 0 at once while the probe still runs, so a message about a silent
    // probe isn't held up by it.
    if (waitpid(probe.pid, &status, WNOHANG) != probe.pid)
        return "";
    if (WIFSIGNALED(status))
        return " It was ended by signal " + std::to_string(WTERMSIG(status)) + ".";
    return " It ended with status " + std::to_string(WEXITSTATUS(status)) + ".";
}

// The probe's next line, without its line feed.
std::string readLine(Probe &probe)
{
    std::size_t end;
    // Lines left over from an earlier read are served first, without polling. The timeout applies
    // to each wait for more bytes, so it begins anew whenever a piece of a line comes in.
    while ((end = probe.unread.find('\n')) == std::string::npos) {
        pollfd ready{probe.output, POLLIN, 0};
        if (poll(&ready, 1, answerTimeoutMs) != 1)
            failWith(probe,
                     "did not answer within " + std::to_string(answerTimeoutMs / 1000) + " s");
        char bytes[4096];
        const ssize_t length = read(probe.output, bytes, sizeof bytes);
        if (length <= 0)
            failWith(probe, "closed its output");
        probe.unread.append(bytes, std::size_t(length));
    }
    std::string line = probe.unread.substr(0, end);
    probe.unread.erase(0, end + 1);
    return line;
}

void readFirstFrame(Probe &probe)
{
    const std::string line = readLine(probe);
    long long ns = 0;
    char platform[64] = {};
    // All three fields must be read. The pattern takes at most 63 characters of the platform's
    // name, which leaves room for the terminator in the array of 64.
    if (std::sscanf(line.c_str(), bench::firstFrameScan, &ns, platform, &probe.scale) != 3)
        failWith(probe, "reported no first frame but \"" + line + "\"");
    probe.firstFrameAt = Nanos(ns);
    probe.platform = platform;
}

// The number after "Key:" in a /proc file.
long procValue(const std::filesystem::path &file, const std::string &key)
{
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
        // Whole words are compared, so "voluntary_ctxt_switches" doesn't match the
        // "nonvoluntary_ctxt_switches:" entry of the same file.
        if (word == key + ":") {
            long value = 0;
            in >> value;
            return value;
        }
    }
    // Also reached when the file can't be opened, as after the process has ended.
    return 0;
}

std::filesystem::path procOf(const Probe &probe)
{
    return "/proc/" + std::to_string(probe.pid);
}

TaskCounts countsOf(const std::filesystem::path &task)
{
    long long onCpu = 0;
    // The first field of schedstat is the time spent on a CPU, in nanoseconds.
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
    probe.what = command.what;
    // Taken before the spawn, so the time up to the first frame includes creating the process and
    // loading the program.
    probe.spawnedAt = now();
    spawn(command, probe);
    readFirstFrame(probe);
    return probe;
}

void endProbe(Probe &probe)
{
    kill(probe.pid, SIGTERM);
    // Waits without a time limit until the process has ended, and collects its status so that no
    // zombie is left.
    waitpid(probe.pid, nullptr, 0);
    // Once collected, the process id may be given to another process, so endAllProbes must not
    // signal it.
    running.erase(probe.pid);
    for (int fd : {probe.input, probe.output, probe.errors})
        close(fd);
}

// Works from the process ids alone, since a Probe may already have been lost to the exception that
// stopped the measuring.
void endAllProbes()
{
    for (pid_t pid : running) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    running.clear();
}

long residentKiB(const Probe &probe)
{
    return procValue(procOf(probe) / "status", "VmRSS");
}

void tell(Probe &probe, const char *command)
{
    const std::string line = command;
    // A partial write counts as a failure too. The message leaves out the command's line feed.
    if (write(probe.input, line.data(), line.size()) != ssize_t(line.size()))
        failWith(probe, "could not be told " + line.substr(0, line.size() - 1));
}

// A report is returned only when complete: if the probe falls silent or closes its output before
// the end line, readLine throws and the lines gathered so far are dropped.
std::vector<std::string> readReport(Probe &probe)
{
    std::vector<std::string> lines;
    for (std::string line; (line = readLine(probe)) != bench::endReport;)
        lines.push_back(line);
    return lines;
}

void failWith(const Probe &probe, const std::string &why)
{
    fail(probe.what + " " + why + "." + endOf(probe) + " The end of its standard error:\n" +
         errorsOf(probe));
}

// Takes the baseline at once, so the phase begins with construction. The probe is kept by
// reference and must outlive the watch.
Watch::Watch(const Probe &probe, Nanos origin) : m_probe(probe), m_origin(origin)
{
    poll();
}

void Watch::poll()
{
    const long wokeNow = pollTasks();
    m_wakeUps += wokeNow;
    if (wokeNow > 0)
        m_wokeAt.push_back(toSeconds(now() - m_origin));
    // Read after the counts, as the time of each later poll is, so that both ends of the phase are
    // set the same way.
    if (!m_started)
        m_startedAt = now();
    m_polledAt = now();
    // Set last, because pollTask must find it false for all threads of the first pass.
    m_started = true;
}

double Watch::seconds() const
{
    return toSeconds(m_polledAt - m_startedAt);
}

double Watch::cpuMsPerSecond() const
{
    return toMs(m_cpu) / seconds();
}

long Watch::pollTasks()
{
    long wokeNow = 0;
    // Listed afresh on every poll, which picks up threads started since the last one.
    for (const auto &task : std::filesystem::directory_iterator(procOf(m_probe) / "task"))
        wokeNow += pollTask(task.path());
    return wokeNow;
}

// The thread's wake-ups since the last poll; the first poll only takes the counts.
long Watch::pollTask(const std::filesystem::path &task)
{
    const TaskCounts counts = countsOf(task);
    // Keyed by thread id. A thread first seen after the baseline starts from zero, so all its
    // wake-ups count: a first reading of 5 adds 5, while one that went from 120 to 123 adds 3.
    TaskCounts &last = m_last[std::stol(task.filename())];
    const long woke = counts.wakeUps - last.wakeUps;
    if (m_started) {
        m_cpu += counts.cpu - last.cpu;
        // Threads that share a name are summed in one entry.
        m_byThread[nameOf(task)] += woke;
    }
    last = counts;
    return m_started ? woke : 0;
}

// Polling both in one loop puts them under the same conditions over nearly the same span. The end
// is checked only between rounds, so the last poll comes at or after it: 250 ms gives polls at
// about 100, 200 and 300 ms.
void watchTogether(Nanos length, Watch &ours, Watch &reference)
{
    const Nanos end = now() + length;
    while (now() < end) {
        std::this_thread::sleep_for(pollPeriod);
        ours.poll();
        reference.poll();
    }
}
