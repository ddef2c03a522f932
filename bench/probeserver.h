// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchtime.h"

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <string>

class TickMeter;

// Each probe defines these: how its countdown starts, and how its ticks are heard of.
namespace probe {

void startCountdown();
// Calls the function after every tick of the countdown, once the window's own handlers have run.
void connectTicks(QObject *receiver, const std::function<void()> &ticked);

} // namespace probe

// Inside a probe, from its first frame on: carries out the commands of probechannel.h that the
// footprint tool writes on the probe's standard input. Until a command comes it only waits.
class ProbeServer final : public QObject
{
public:
    explicit ProbeServer(QObject *parent);

private:
    void readCommands();
    void carryOut(const std::string &command);
    void run();
    void report() const;

    QSocketNotifier m_input;
    std::string m_pending;
    bench::Nanos m_runAt{};
    TickMeter *m_meter = nullptr;
};
