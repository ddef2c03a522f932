// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickmeter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

TickMeter::TickMeter(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TickMeter::aboutToWait);
}

void TickMeter::ticked()
{
    m_ticks.push_back({bench::now()});
    m_stage = Stage::Ticked;
}

bool TickMeter::eventFilter(QObject *, QEvent *event)
{
    // Qt repaints a window on an update request, or paints a widget directly; whichever comes
    // first after a tick starts its repaint.
    const bool repaint = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint;
    if (repaint && m_stage == Stage::Ticked) {
        m_repaintStart = bench::threadCpu();
        m_stage = Stage::Repainting;
    }
    return false;
}

void TickMeter::aboutToWait()
{
    // Before the repaint the loop may wait for it (Qt can hold an update request back until
    // the window system is ready for a frame): only the wait after it ends the measurement.
    if (m_stage != Stage::Repainting)
        return;
    m_ticks.back().repaintCpu = bench::threadCpu() - m_repaintStart;
    m_stage = Stage::Idle;
}
