// Footprint of the clock against a minimal Qt Widgets window, each in a process of its own on
// the same X server: time from the start of the process to its first painted frame, memory
// after start, and CPU time and wake-ups while the clock is stopped and while a side runs.
// Prints a Markdown table.
//
// Usage: footprint CLOCK_PROBE BASELINE_PROBE
// Both probes print "first-frame <ns of the monotonic clock>" once their window is painted.
//
// A wake-up is counted as a voluntary context switch of any thread of the process, read from
// /proc/PID/task/*/status: a thread gives up the CPU voluntarily when it goes to sleep (in
// poll, on a futex...), and each such sleep ends in a wake-up. CPU time is the sum of the
// threads' time on a CPU from /proc/PID/task/*/schedstat.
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

namespace {

constexpr int startRuns = 7;
constexpr auto settleTime = 1s;
constexpr auto phaseLength = 30s;

Nanos now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

double toMs(Nanos span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

struct Probe
{
    pid_t pid = -1;
    int output = -1;
    Nanos spawnedAt{};
    Nanos firstFrameAt{};

    Nanos startUp() const { return firstFrameAt - spawnedAt; }
};

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "footprint: %s\n", why.c_str());
    std::exit(1);
}

// Starts a program with its output on a pipe and its errors dropped.
pid_t spawn(const std::vector<std::string> &command, int *output)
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

Probe startProbe(const std::string &program)
{
    Probe probe;
    probe.spawnedAt = now();
    probe.pid = spawn({program}, &probe.output);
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

struct Usage
{
    Nanos at{};
    Nanos cpu{};
    long wakeUps = 0;
    std::map<std::string, long> wakeUpsByThread;
};

Usage usageOf(pid_t pid)
{
    Usage usage;
    usage.at = now();
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        long long onCpu = 0;
        std::ifstream(task.path() / "schedstat") >> onCpu;
        usage.cpu += Nanos(onCpu);
        const long wakeUps = procValue(task.path() / "status", "voluntary_ctxt_switches");
        usage.wakeUps += wakeUps;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        usage.wakeUpsByThread[name] += wakeUps;
    }
    return usage;
}

struct Rates
{
    double cpuMsPerSecond = 0;
    double wakeUpsPerSecond = 0;
    long wakeUps = 0;
    double seconds = 0;
    std::map<std::string, long> wakeUpsByThread;
};

Rates ratesBetween(const Usage &from, const Usage &to)
{
    Rates rates;
    rates.seconds = std::chrono::duration<double>(to.at - from.at).count();
    rates.wakeUps = to.wakeUps - from.wakeUps;
    rates.cpuMsPerSecond = toMs(to.cpu - from.cpu) / rates.seconds;
    rates.wakeUpsPerSecond = double(rates.wakeUps) / rates.seconds;
    for (const auto &[name, count] : to.wakeUpsByThread) {
        const auto before = from.wakeUpsByThread.find(name);
        rates.wakeUpsByThread[name] =
            count - (before == from.wakeUpsByThread.end() ? 0 : before->second);
    }
    return rates;
}

struct StartFigures
{
    std::vector<double> startUpMs;
    std::vector<double> residentMiB;
    std::vector<double> proportionalMiB;
};

void startOnce(const std::string &program, StartFigures &figures)
{
    Probe probe = startProbe(program);
    std::this_thread::sleep_for(settleTime);
    const std::string proc = "/proc/" + std::to_string(probe.pid);
    figures.startUpMs.push_back(toMs(probe.startUp()));
    figures.residentMiB.push_back(procValue(proc + "/status", "VmRSS") / 1024.0);
    figures.proportionalMiB.push_back(procValue(proc + "/smaps_rollup", "Pss") / 1024.0);
    endProbe(probe);
}

// Starts each program once to warm the caches, then in turns, so that a change in the
// machine's load falls on both alike.
void measureStarts(const std::string &clock, const std::string &baseline, StartFigures &ours,
                   StartFigures &reference)
{
    StartFigures warmUp;
    startOnce(clock, warmUp);
    startOnce(baseline, warmUp);
    for (int run = 0; run < startRuns; ++run) {
        startOnce(run % 2 ? clock : baseline, run % 2 ? ours : reference);
        startOnce(run % 2 ? baseline : clock, run % 2 ? reference : ours);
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

struct Phases
{
    Rates stopped;
    Rates running;
};

// Both programs run side by side: first both idle, then with the clock's right side running.
void measurePhases(const std::string &clock, const std::string &baseline, Phases &ours,
                   Phases &reference)
{
    Probe oursProbe = startProbe(clock);
    Probe baselineProbe = startProbe(baseline);
    std::this_thread::sleep_for(2s);
    const Usage oursIdle = usageOf(oursProbe.pid);
    const Usage baselineIdle = usageOf(baselineProbe.pid);
    std::this_thread::sleep_for(phaseLength);
    ours.stopped = ratesBetween(oursIdle, usageOf(oursProbe.pid));
    reference.stopped = ratesBetween(baselineIdle, usageOf(baselineProbe.pid));

    pressLeftCambio();
    std::this_thread::sleep_for(settleTime);
    const Usage oursRunning = usageOf(oursProbe.pid);
    const Usage baselineRunning = usageOf(baselineProbe.pid);
    std::this_thread::sleep_for(phaseLength);
    ours.running = ratesBetween(oursRunning, usageOf(oursProbe.pid));
    reference.running = ratesBetween(baselineRunning, usageOf(baselineProbe.pid));
    endProbe(oursProbe);
    endProbe(baselineProbe);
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

void printThreads(const char *phase, const Rates &rates)
{
    std::printf("%s:", phase);
    for (const auto &[name, count] : rates.wakeUpsByThread)
        std::printf(" %s %ld,", name.c_str(), count);
    std::printf(" in %.1f s\n", rates.seconds);
}

void report(const StartFigures &ours, const StartFigures &reference, const Phases &oursPhases,
            const Phases &referencePhases)
{
    const double startUp = bench::median(ours.startUpMs);
    const double baseStartUp = bench::median(reference.startUpMs);
    const double resident = bench::median(ours.residentMiB);
    const double baseResident = bench::median(reference.residentMiB);
    std::printf("### Footprint\n\n");
    std::printf(
        "Start-up and memory: median of %d starts each, taken in turns. Stopped and "
        "running: %.0f s each, both programs at the same time; the baseline stays idle.\n\n",
        startRuns, std::chrono::duration<double>(phaseLength).count());
    std::printf("| | ours | baseline | ours / baseline | target | met |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    printRow("start-up to first painted frame (ms)", startUp, baseStartUp, "%.1f", "≤ 1.2×",
             startUp <= 1.2 * baseStartUp);
    printRow("resident memory after start (MiB)", resident, baseResident, "%.1f", "≤ 1.15×",
             resident <= 1.15 * baseResident);
    printRow("proportional set size after start (MiB)", bench::median(ours.proportionalMiB),
             bench::median(reference.proportionalMiB), "%.1f", "", true);
    printRow("CPU stopped (ms per s)", oursPhases.stopped.cpuMsPerSecond,
             referencePhases.stopped.cpuMsPerSecond, "%.3f", "", true);
    printRow("wake-ups stopped (per s)", oursPhases.stopped.wakeUpsPerSecond,
             referencePhases.stopped.wakeUpsPerSecond, "%.2f", "none",
             oursPhases.stopped.wakeUps == 0);
    printRow("CPU one side running (ms per s)", oursPhases.running.cpuMsPerSecond,
             referencePhases.running.cpuMsPerSecond, "%.3f", "", true);
    printRow("wake-ups one side running (per s)", oursPhases.running.wakeUpsPerSecond,
             referencePhases.running.wakeUpsPerSecond, "%.2f", "≤ 1 per s",
             oursPhases.running.wakeUpsPerSecond <= 1.0);
    std::printf("\nStart-ups (ms), ours:");
    for (double ms : ours.startUpMs)
        std::printf(" %.1f", ms);
    std::printf("; baseline:");
    for (double ms : reference.startUpMs)
        std::printf(" %.1f", ms);
    std::printf("\n\nWake-ups of ours by thread, ");
    printThreads("stopped", oursPhases.stopped);
    std::printf("Wake-ups of ours by thread, ");
    printThreads("running", oursPhases.running);
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        die("usage: footprint CLOCK_PROBE BASELINE_PROBE");
    StartFigures ours;
    StartFigures reference;
    measureStarts(argv[1], argv[2], ours, reference);
    Phases oursPhases;
    Phases referencePhases;
    measurePhases(argv[1], argv[2], oursPhases, referencePhases);
    report(ours, reference, oursPhases, referencePhases);
    return 0;
}
