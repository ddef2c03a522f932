// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <ctime>

// The benchmark's time: the monotonic clock, the one the clock's own timers read through
// TimeSource::steady(), so that its instants and the benchmark's can be set side by side; a
// thread's CPU time; and the units the reports give spans in. Needs no Qt, for the tools that use
// none.
namespace bench {

using Nanos = std::chrono::nanoseconds;

inline Nanos now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

// CPU time of the calling thread.
inline Nanos threadCpu()
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return std::chrono::seconds(cpu.tv_sec) + Nanos(cpu.tv_nsec);
}

inline double toMs(Nanos span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

inline double toSeconds(Nanos span)
{
    return std::chrono::duration<double>(span).count();
}

} // namespace bench
