// Footprint of the clock against a minimal Qt Widgets window, each in a process of its own on
// the same X server: time from the start of the process to its first painted frame, memory
// after start, and CPU time and wake-ups while the clock is stopped and while a side runs.
// Prints a Markdown table.
//
// Usage: footprint CLOCK_PROBE BASELINE_PROBE
// Both probes print "first-frame <ns of the monotonic clock>" once their window is painted;
// the baseline given --text also shows one line of text.
//
// A wake-up is counted as a voluntary context switch of any thread of the process, read from
// /proc/PID/task/*/status: a thread gives up the CPU voluntarily when it goes to sleep (in
// poll, on a futex...), and each such sleep ends in a wake-up. CPU time is the threads' time
// on a CPU from /proc/PID/task/*/schedstat. Both are read every 100 ms, so that threads that
// end during a phase are counted up to their last reading.
#include "stats.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

using namespace std::chrono_literals;
using Nanos = std::chrono::nanoseconds;
using Command = std::vector<std::string>;

namespace {

constexpr int startRuns = 7;
constexpr auto settleTime = 1s;
constexpr auto phaseLength = 30s;
constexpr auto pollPeriod = 100ms;

Nanos now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

double toMs(Nanos span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

double toSeconds(Nanos span)
{
    return std::chrono::duration<double>(span).count();
}

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "footprint: %s\n", why.c_str());
    std::exit(1);
}

// Starts a program with its output on a pipe, if asked for, and its errors dropped.
pid_t spawn(const Command &command, int *output)
{
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0)
        die("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        die("cannot start " + command[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return pid;
}

struct Probe
{
    pid_t pid = -1;
    int output = -1;
    Nanos spawnedAt{};
    Nanos firstFrameAt{};
};

void readFirstFrame(Probe &probe)
{
    pollfd ready{probe.output, POLLIN, 0};
    if (poll(&ready, 1, 20'000) != 1)
        die("no first frame within 20 s");
    char line[128] = {};
    const ssize_t length = read(probe.output, line, sizeof line - 1);
    long long ns = 0;
    if (length <= 0 || std::sscanf(line, "first-frame %lld", &ns) != 1)
        die("no first-frame report");
    probe.firstFrameAt = Nanos(ns);
}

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

struct StartFigures
{
    std::vector<double> startUpMs;
    std::vector<double> residentMiB;
};

void startOnce(const Command &command, StartFigures &figures)
{
    Probe probe = startProbe(command);
    std::this_thread::sleep_for(settleTime);
    const std::string proc = "/proc/" + std::to_string(probe.pid);
    figures.startUpMs.push_back(toMs(probe.firstFrameAt - probe.spawnedAt));
    figures.residentMiB.push_back(procValue(proc + "/status", "VmRSS") / 1024.0);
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

struct TaskCounts
{
    long wakeUps = 0;
    Nanos cpu{};
};

// Wake-ups and CPU time of one process over a phase, summed over its threads.
class Watch
{
public:
    explicit Watch(const Probe &probe) : m_probe(probe) { poll(); }

    void poll()
    {
        const std::filesystem::path tasks = "/proc/" + std::to_string(m_probe.pid) + "/task";
        long wokeNow = 0;
        for (const auto &task : std::filesystem::directory_iterator(tasks)) {
            const TaskCounts counts = countsOf(task.path());
            TaskCounts &last = m_last[std::stol(task.path().filename())];
            if (m_started) {
                wokeNow += counts.wakeUps - last.wakeUps;
                m_cpu += counts.cpu - last.cpu;
                m_byThread[nameOf(task.path())] += counts.wakeUps - last.wakeUps;
            }
            last = counts;
        }
        m_wakeUps += wokeNow;
        if (wokeNow > 0)
            m_wokeAt.push_back(toSeconds(now() - m_probe.firstFrameAt));
        if (!m_started)
            m_startedAt = now();
        m_polledAt = now();
        m_started = true;
    }

    double seconds() const { return toSeconds(m_polledAt - m_startedAt); }
    long wakeUps() const { return m_wakeUps; }
    double wakeUpsPerSecond() const { return double(m_wakeUps) / seconds(); }
    double cpuMsPerSecond() const { return toMs(m_cpu) / seconds(); }

    std::string detail(const char *phase) const
    {
        std::string text = std::string("- ") + phase + ": " + std::to_string(m_wakeUps) + " in " +
                           bench::format("%.1f s;", seconds());
        for (const auto &[name, count] : m_byThread)
            text += " " + name + " " + std::to_string(count) + ",";
        text += " at";
        // The first and the last few show both a steady beat and what breaks it.
        for (std::size_t i = 0; i < m_wokeAt.size(); ++i) {
            if (i < 4 || i + 4 >= m_wokeAt.size())
                text += bench::format(" %.1f", m_wokeAt[i]);
            else if (i == 4)
                text += " ...";
        }
        return text + " s after the first frame\n";
    }

private:
    static TaskCounts countsOf(const std::filesystem::path &task)
    {
        long long onCpu = 0;
        std::ifstream(task / "schedstat") >> onCpu;
        return {procValue(task / "status", "voluntary_ctxt_switches"), Nanos(onCpu)};
    }

    static std::string nameOf(const std::filesystem::path &task)
    {
        std::string name;
        std::getline(std::ifstream(task / "comm"), name);
        return name;
    }

    const Probe &m_probe;
    std::map<long, TaskCounts> m_last;
    std::map<std::string, long> m_byThread;
    std::vector<double> m_wokeAt;
    long m_wakeUps = 0;
    Nanos m_cpu{};
    Nanos m_startedAt{};
    Nanos m_polledAt{};
    bool m_started = false;
};

void watchFor(Nanos length, Watch &ours, Watch &reference)
{
    const Nanos end = now() + length;
    while (now() < end) {
        std::this_thread::sleep_for(pollPeriod);
        ours.poll();
        reference.poll();
    }
}

void pressLeftCambio()
{
    const pid_t xdotool = spawn({"xdotool", "search", "--onlyvisible", "--name", "^Tirvalend$",
                                 "mousemove", "--window", "%1", "116", "36", "click", "1"},
                                nullptr);
    int status = 0;
    waitpid(xdotool, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("could not press the clock's Cambio");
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

// Both programs run side by side: first both idle, then with the clock's right side running.
Phases measurePhases(const Command &clock, const Command &baseline)
{
    Probe oursProbe = startProbe(clock);
    Probe baselineProbe = startProbe(baseline);
    std::this_thread::sleep_for(2s);
    Phases phases;
    Watch oursStopped(oursProbe);
    Watch baseStopped(baselineProbe);
    watchFor(phaseLength, oursStopped, baseStopped);
    pressLeftCambio();
    std::this_thread::sleep_for(settleTime);
    Watch oursRunning(oursProbe);
    Watch baseRunning(baselineProbe);
    watchFor(phaseLength, oursRunning, baseRunning);
    endProbe(oursProbe);
    endProbe(baselineProbe);
    return {figuresOf(oursStopped), figuresOf(baseStopped), figuresOf(oursRunning),
            figuresOf(baseRunning),
            oursStopped.detail("stopped") + oursRunning.detail("one side running")};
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        die("usage: footprint CLOCK_PROBE BASELINE_PROBE");
    const Command clock{argv[1]};
    const Command baseline{argv[2]};
    const Command textBaseline{argv[2], "--text"};
    std::printf("### Footprint\n\n");
    const std::vector<StartFigures> starts = measureStarts({clock, baseline, textBaseline});
    const Phases phases = measurePhases(clock, baseline);
    std::printf("Start-up and memory: median of %d starts of each program, taken in turns. "
                "Stopped and running: %.0f s each, the clock and the baseline at the same time; "
                "the baseline stays idle.\n\n",
                startRuns, toSeconds(phaseLength));
    std::printf("| | ours | baseline | ours / baseline | target | met |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    reportStarts(starts[0], starts[1], starts[2]);
    reportPhases(phases);
    std::printf("\nStart-ups: ");
    printStarts("ours", starts[0]);
    std::printf(" ");
    printStarts("Baseline", starts[1]);
    std::printf(" ");
    printStarts("With text", starts[2]);
    std::printf("\n\nThe clock's wake-ups by thread, and when they came:\n\n%s\n",
                phases.detail.c_str());
    return 0;
}
