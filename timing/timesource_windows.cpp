// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timesource.h"

#include <windows.h>

namespace {

// Windows' own units of interrupt time, 100 ns.
using InterruptUnits = std::chrono::duration<ULONGLONG, std::ratio<1, 10'000'000>>;
using InterruptTimeReader = VOID(WINAPI *)(PULONGLONG);

VOID WINAPI readCoarse(PULONGLONG units)
{
    QueryUnbiasedInterruptTime(units);
}

// The performance counter, which the standard library's steady clock reads here, goes on
// counting while the computer sleeps or hibernates, and a side running when the lid closed
// would be charged the whole sleep. The unbiased interrupt time stands still then, as Linux's
// monotonic clock does. Its precise reading (Windows 10 on, which Qt requires) comes from the
// same hardware as the counter. MinGW's import libraries have it only from an API set, which
// Wine 10 did not load; KernelBase exports it on Windows and Wine alike, so it is looked up
// there. The coarse reading, to the system's timer tick, stands in where it is missing.
InterruptTimeReader unbiasedInterruptTimeReader()
{
    if (HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll")) {
        if (FARPROC precise = GetProcAddress(kernelBase, "QueryUnbiasedInterruptTimePrecise"))
            return reinterpret_cast<InterruptTimeReader>(reinterpret_cast<void (*)()>(precise));
    }
    return readCoarse;
}

class UnbiasedTimeSource final : public TimeSource
{
public:
    Duration now() const override
    {
        ULONGLONG units = 0;
        m_read(&units);
        return InterruptUnits(units);
    }

private:
    InterruptTimeReader m_read = unbiasedInterruptTimeReader();
};

} // namespace

const TimeSource &TimeSource::steady()
{
    static const UnbiasedTimeSource source;
    return source;
}
