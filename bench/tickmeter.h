// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchtime.h"

#include <QObject>
#include <vector>

// Inside a probe: when each tick came, and the main thread's CPU time of the repaint it caused,
// from the first update request or paint after the tick until the event loop waits again
// (painting, and handing the picture to the window system, included).
class TickMeter final : public QObject
{
public:
    struct Tick
    {
        bench::Nanos at{};
        // Negative where no repaint came before the next tick.
        bench::Nanos repaintCpu{-1};
    };

    // Watches the application's events and its main event loop from now on.
    explicit TickMeter(QObject *parent);

    // Called on every tick, once the window's own handlers have run.
    void ticked();
    const std::vector<Tick> &ticks() const { return m_ticks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aboutToWait();

    enum class Stage { Idle, Ticked, Repainting };
    Stage m_stage = Stage::Idle;
    bench::Nanos m_repaintStart{};
    std::vector<Tick> m_ticks;
};
