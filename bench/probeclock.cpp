// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock as its program starts it, for the footprint measurements; firstframe.cpp, linked
// beside it, reports its first frame and serves the footprint tool's commands.
#include "clockstart.h"
#include "intervaltimer.h"
#include "probeserver.h"
#include "windowlayout.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

void probe::startCountdown()
{
    // As the left side's player does after moving: their "Cambio" starts the right side. The
    // press comes from inside, the same on every platform: weston's headless output has no seat.
    const QString name = WindowLayout::sides[0].switchButton.name.toString();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *button = window->findChild<QPushButton *>(name))
            button->click();
    }
}

void probe::connectTicks(QObject *receiver, const std::function<void()> &ticked)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (IntervalTimer *timer : window->findChildren<IntervalTimer *>())
            QObject::connect(timer, &IntervalTimer::timeout, receiver, ticked);
    }
}

int main(int argc, char *argv[])
{
    return runClock(argc, argv);
}
