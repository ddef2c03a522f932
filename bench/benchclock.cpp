#include "benchclock.h"

#include "fieldtext.h"
#include "intervaltimer.h"
#include "stepclock.h"
#include "tirvalend.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr gameclock::ClockReading fiveMinutes{0, 5, 0};

int secondsOf(const gameclock::ClockReading &reading)
{
    return reading.h * 3600 + reading.m * 60 + reading.s;
}

} // namespace

OurClock::OurClock() : m_window(std::make_unique<Tirvalend>(TimeSource::steady()))
{
    m_window->show();
}

OurClock::~OurClock() = default;

void OurClock::run(int side)
{
    // bot1 starts the left side, bot2 the right one.
    press(side == 1 ? u"bot1"_s : u"bot2"_s);
}

void OurClock::stop()
{
    press(u"bot3"_s);
}

int OurClock::shownSeconds(int side) const
{
    auto field = [&](char16_t unit) {
        const auto *edit =
            m_window->findChild<QLineEdit *>(u"txt%1%2"_s.arg(QChar(unit)).arg(side));
        return gameclock::ReadField(edit->text().toStdString());
    };
    return secondsOf({field(u's'), field(u'm'), field(u'h')});
}

void OurClock::onTick(TickHandler handler)
{
    // Connected after the window's own handlers, so the display has changed already.
    for (int side : {1, 2}) {
        auto *timer = m_window->findChild<IntervalTimer *>(u"Timer%1"_s.arg(side));
        QObject::connect(timer, &IntervalTimer::timeout, m_window.get(),
                         [handler, side] { handler(side); });
    }
}

void OurClock::press(const QString &button)
{
    m_window->findChild<QPushButton *>(button)->click();
}

NaiveClock::NaiveClock() : m_readings{fiveMinutes, fiveMinutes}
{
    for (int side : {1, 2}) {
        QTimer &timer = m_timers[side - 1];
        timer.setInterval(1000ms);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, side] { tick(side); });
    }
}

void NaiveClock::run(int side)
{
    m_timers[side - 1].start();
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
    m_handler = std::move(handler);
}

void NaiveClock::tick(int side)
{
    gameclock::StepClock(m_readings[side - 1]);
    if (m_handler)
        m_handler(side);
}
