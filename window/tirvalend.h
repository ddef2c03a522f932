// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "awakehold.h"
#include "backgroundpicture.h"
#include "clockreading.h"
#include "controltable.h"
#include "side.h"
#include "timesource.h"

#include <QWidget>
#include <array>
#include <memory>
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
    explicit Tirvalend(const TimeSource &time = TimeSource::steady(),
                       std::unique_ptr<SystemAwake> awake = SystemAwake::forThisSystem(),
                       QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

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
    void connectAwakeHold();
    void keepAwakeWhileCounting();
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
    AwakeHold m_awake;
    // Until the window is closed; a window never shown (in tests) counts as open.
    bool m_open = true;
};
