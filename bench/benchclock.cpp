// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchclock.h"

#include "fieldtext.h"
#include "intervaltimer.h"
#include "stepclock.h"
#include "tirvalend.h"
#include "windowlayout.h"

#include <QLineEdit>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

// Sides count from 1 and the table from 0, so side must be 1 or 2: side 2 reads sides[1].
const WindowLayout::SideLayout &layoutOf(int side)
{
    return WindowLayout::sides[side - 1];
}

} // namespace

OurClock::OurClock() : m_window(std::make_unique<Tirvalend>(TimeSource::steady()))
{
    m_window->show();
}

// Defined here because unique_ptr needs the complete Tirvalend to delete it, and the header only
// declares the class.
OurClock::~OurClock() = default;

void OurClock::run(int side)
{
    // A side starts when the other side's player presses the "Cambio" above their own clock.
    press(layoutOf(3 - side).switchButton.name);
}

void OurClock::stop()
{
    press(WindowLayout::stopButton.name);
}

int OurClock::shownSeconds(int side) const
{
    auto field = [&](const WindowLayout::Placed &placed) {
        const auto *edit = m_window->findChild<QLineEdit *>(placed.name.toString());
        return gameclock::ReadField(edit->text().toStdString());
    };
    const WindowLayout::SideLayout &layout = layoutOf(side);
    // A reading lists seconds first: fields showing five minutes give {0, 5, 0}, which is 300.
    return secondsOf({field(layout.seconds), field(layout.minutes), field(layout.hours)});
}

void OurClock::onTick(TickHandler handler)
{
    // Connected after the window's own handlers, so the display has changed already.
    for (int side : {1, 2}) {
        auto *timer = m_window->findChild<IntervalTimer *>(layoutOf(side).timer.toString());
        QObject::connect(timer, &IntervalTimer::timeout, m_window.get(),
                         [handler, side] { handler(side); });
    }
}

void OurClock::press(QStringView button)
{
    // click() runs the button's directly connected slots before it returns, and does nothing on a
    // disabled button.
    m_window->findChild<QPushButton *>(button.toString())->click();
}

NaiveClock::NaiveClock() : m_readings{startReading, startReading}
{
    for (int side : {1, 2}) {
        QTimer &timer = m_timers[side - 1];
        timer.setInterval(ControlTable::tickInterval);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, side] { tick(side); });
    }
}

void NaiveClock::run(int side)
{
    m_timers[side - 1].start();
    // 2 - side is the other side's index: 1 for side 1, 0 for side 2. Stopping a timer that is not
    // running is harmless.
    m_timers[2 - side].stop();
}

void NaiveClock::stop()
{
    m_timers[0].stop();
    m_timers[1].stop();
}

int NaiveClock::shownSeconds(int side) const
{
    return secondsOf(m_readings[side - 1]);
}

void NaiveClock::onTick(TickHandler handler)
{
    // Replaces any earlier handler, whereas OurClock::onTick adds another connection on each call.
    m_handler = std::move(handler);
}

void NaiveClock::tick(int side)
{
    // Stepped before the handler is called, so that shownSeconds() called from it gives the new
    // reading.
    gameclock::StepClock(m_readings[side - 1]);
    // Without onTick() the handler is empty, and calling an empty std::function throws.
    if (m_handler)
        m_handler(side);
}
