// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keyhalves.h"

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Gives each player their half of the keyboard as their "Cambio", wherever the focus is: a
// stroke that KeyHalves counts clicks the button on that side, exactly as a mouse click does
// (the same clicked signal, so the same handler and the same announcement). Keys are only
// watched, never taken, so every key still does what it did before, Tab and Enter among them.
//
// It watches the platform window of the top-level it sits in (itself, or the frame that
// carries it on Wayland), where each key arrives once, before Qt hands it to
// the focused control. A screen reader's bridge, an application-wide filter, holds each key
// back until the screen reader lets it through to there, and the keys the screen reader keeps
// for its own commands never arrive. An application-wide filter of ours would see a key again
// at the focused control and at each parent it is passed on to, and, if it ran before the
// bridge's, also the keys the screen reader keeps.
class SwitchKeys : public QObject
{
    Q_OBJECT

public:
    SwitchKeys(QAbstractButton *leftSwitch, QAbstractButton *rightSwitch, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchPlatformWindow();
    void take(const QKeyEvent &event);

    QWidget *m_window;
    QAbstractButton *m_leftSwitch;
    QAbstractButton *m_rightSwitch;
    KeyHalves m_halves;
};
