// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockreading.h"

#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class Tirvalend;

// A reading as a number of seconds.
constexpr int secondsOf(const gameclock::ClockReading &reading)
{
    return reading.h * 3600 + reading.m * 60 + reading.s;
}

// What each side starts with, in both clocks: the window's five minutes.
constexpr gameclock::ClockReading startReading{0, 5, 0};
constexpr int startSeconds = secondsOf(startReading);

// A two-sided clock as the benchmark drives it: both contestants are pressed and read the
// same way. Sides are 1 (left) and 2 (right).
class BenchClock
{
public:
    using TickHandler = std::function<void(int side)>;

    virtual ~BenchClock() = default;
    // What the "Cambio" that starts the side does.
    virtual void run(int side) = 0;
    virtual void stop() = 0;
    // The side's time left as its display shows it.
    virtual int shownSeconds(int side) const = 0;
    // The handler is called on every tick of a side, once the display shows it.
    virtual void onTick(TickHandler handler) = 0;
};

// Ours: the real window on the monotonic clock, pressed through its buttons.
class OurClock final : public BenchClock
{
public:
    OurClock();
    ~OurClock() override;

    void run(int side) override;
    void stop() override;
    int shownSeconds(int side) const override;
    void onTick(TickHandler handler) override;

private:
    void press(QStringView button);

    std::unique_ptr<Tirvalend> m_window;
};

// The reference: what a naive clock does, a plain QTimer per side with the default timer
// type, started afresh on every switch, so the part of a second used before it is lost.
class NaiveClock final : public BenchClock
{
public:
    NaiveClock();

    void run(int side) override;
    void stop() override;
    int shownSeconds(int side) const override;
    void onTick(TickHandler handler) override;

private:
    void tick(int side);

    std::array<QTimer, 2> m_timers;
    std::array<gameclock::ClockReading, 2> m_readings;
    TickHandler m_handler;
};
