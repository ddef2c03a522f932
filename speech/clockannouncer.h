// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clockreading.h"
#include "side.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AccessibleNotice;
class QAbstractButton;
class QWidget;

// Tells a screen reader user, in Spanish, what the clock does: once after each press that
// starts, switches or stops the clocks, and whenever asked (a key of the number row, Orca's
// "Where am I" on a button) both times left and which clock runs. It hears of the presses from
// the buttons themselves, after the clock's handlers have run; nothing is said while a clock
// just ticks.
class ClockAnnouncer : public QObject
{
    Q_OBJECT

public:
    // The clock as the announcer reads it, afresh every time: which side runs, if any, and
    // the time a side's fields show.
    struct ClockView
    {
        std::function<std::optional<Side>()> running;
        std::function<gameclock::ClockReading(Side)> timeLeft;
    };

    // Each press of one of the buttons is told, if it changed what runs; the summary is given
    // as the label of each of them.
    ClockAnnouncer(ClockView clock, const QList<QAbstractButton *> &buttons, QWidget *window);

    // Which clock runs and both times left, as the fields show them now.
    QString summary() const;
    // Announces the summary once, now, even when the last announcement said the same.
    void tellTimes();

Q_SIGNALS:
    // Sent with each announcement, as the screen reader gets it.
    void announced(const QString &text);

private:
    void pressed();
    void announce(const QString &text);
    QString timeLeft(Side side) const;
    QString timesOfBoth() const;

    ClockView m_clock;
    AccessibleNotice *m_notice;
    // What the last announcement told, so that a press that changes nothing is not told.
    std::optional<Side> m_told;
};
