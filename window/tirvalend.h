// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "backgroundpicture.h"
#include "clockreading.h"
#include "controltable.h"
#include "side.h"
#include "timesource.h"

#include <QWidget>
#include <array>
#include <optional>

class ClockAnnouncer;
class IntervalTimer;
class QLineEdit;
class QPushButton;

// The clock's one window. Each side's time left lives only in the texts of its three fields;
// which side runs is which timer is enabled.
class Tirvalend : public QWidget
{
    Q_OBJECT

public:
    explicit Tirvalend(const TimeSource &time = TimeSource::steady(), QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct SideControls
    {
        QLineEdit *hours = nullptr;
        QLineEdit *minutes = nullptr;
        QLineEdit *seconds = nullptr;
        IntervalTimer *timer = nullptr;
        QPushButton *switchButton = nullptr;
    };

    void TickSide(Side side);
    void SwitchTo(Side target);
    void StopBoth();
    void showDueSeconds();

    void setUpFrame();
    void createControls(const TimeSource &time);
    // Creates a field or button and keeps it with its side; returns it.
    QWidget *placeControl(const ControlTable::Control &facts);
    void connectHandlers();
    ClockAnnouncer *createAnnouncer();
    std::optional<Side> runningSide() const;
    gameclock::ClockReading timeLeft(Side side) const;
    SideControls &controls(Side side) { return m_sides[static_cast<int>(side)]; }
    const SideControls &controls(Side side) const { return m_sides[static_cast<int>(side)]; }

    std::array<SideControls, 2> m_sides;
    QPushButton *m_stopButton = nullptr;
    BackgroundPicture m_background;
    // Scratch for the tick that runs; filled afresh from the fields every time.
    gameclock::ClockReading m_reading;
};
