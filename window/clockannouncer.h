// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "side.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

class AccessibleNotice;
class IntervalTimer;
class QLineEdit;
class QWidget;

// Tells a screen reader user, in Spanish, what the clock does: once after each press that
// starts, switches or stops the clocks, and whenever asked (Orca's "Where am I" on a button)
// both times left and which clock runs. It watches the timers and reads the fields; the
// clock's handlers know nothing of it, and nothing is said while a clock just ticks.
class ClockAnnouncer : public QObject
{
    Q_OBJECT

public:
    // What is watched of one side, and how that clock is spoken of ("reloj izquierdo").
    struct WatchedSide
    {
        const QLineEdit *hours = nullptr;
        const QLineEdit *minutes = nullptr;
        const QLineEdit *seconds = nullptr;
        const IntervalTimer *timer = nullptr;
        QString clockName;
    };

    // Sides in the order of Side; the summary is given as the label of each control.
    ClockAnnouncer(const std::array<WatchedSide, 2> &sides, const QList<QWidget *> &controls,
                   QWidget *window);

    // Which clock runs and both times left, as the fields show them now.
    QString summary() const;

Q_SIGNALS:
    // Sent with each announcement, as the screen reader gets it.
    void announced(const QString &text);

private:
    enum class Running { None, One, Two, Both };

    Running running() const;
    static Side runningSide(Running running)
    {
        return running == Running::One ? Side::One : Side::Two;
    }
    void timerSwitched();
    QString timeLeft(Side side) const;
    QString timesOfBoth() const;
    const WatchedSide &watched(Side side) const { return m_sides[static_cast<int>(side)]; }

    std::array<WatchedSide, 2> m_sides;
    AccessibleNotice *m_notice;
    // What the last announcement told, so that a press that changes nothing is not told.
    Running m_told = Running::None;
};
