// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "probeserver.h"

#include "probechannel.h"
#include "tickmeter.h"

#include <cstdio>
#include <unistd.h>

// Gathers what arrives on standard input into whole lines and acts on each from the event loop. A
// run command attaches a meter to the probe's ticks and then starts the countdown; a report
// command prints what that meter has recorded so far. Bytes of an unfinished line stay in the
// object between reads.
ProbeServer::ProbeServer(QObject *parent)
    : QObject(parent), m_input(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_input, &QSocketNotifier::activated, this, &ProbeServer::readCommands);
}

void ProbeServer::readCommands()
{
    char bytes[256];
    const ssize_t length = read(STDIN_FILENO, bytes, sizeof bytes);
    if (length <= 0) {
        // The tool has gone: an input at its end would be readable, and wake the probe, for ever.
        m_input.setEnabled(false);
        return;
    }
    m_pending.append(bytes, std::size_t(length));
    // One read may hold several commands or part of one: "run\nrep" carries out the run and keeps
    // "rep" for the next read.
    for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
        carryOut(m_pending.substr(0, end + 1));
        m_pending.erase(0, end + 1);
    }
}

void ProbeServer::carryOut(const std::string &command)
{
    if (command == bench::runCommand)
        run();
    else if (command == bench::reportCommand)
        report();
}

void ProbeServer::run()
{
    m_meter = new TickMeter(this);
    probe::connectTicks(m_meter, [meter = m_meter] { meter->ticked(); });
    // Taken before the countdown starts, so no tick can be earlier than it.
    m_runAt = bench::now();
    probe::startCountdown();
}

void ProbeServer::report() const
{
    std::printf(bench::runReport, static_cast<long long>(m_runAt.count()));
    if (m_meter) {
        for (const TickMeter::Tick &tick : m_meter->ticks())
            std::printf(bench::tickReport, static_cast<long long>(tick.at.count()),
                        static_cast<long long>(tick.repaintCpu.count()));
    }
    std::printf("%s\n", bench::endReport);
    // Output to a pipe is buffered in blocks; unflushed, the end line could stay here while the
    // tool waits for it.
    std::fflush(stdout);
}
