// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keyhalves.h"
#include "platformkeywatch.h"

class QAbstractButton;

// Gives each player their half of the keyboard as their "Cambio", wherever the focus is: a
// stroke that KeyHalves counts clicks the button on that side, exactly as a mouse click does
// (the same clicked signal, so the same handler and the same announcement).
class SwitchKeys : public PlatformKeyWatch
{
    Q_OBJECT

public:
    SwitchKeys(QAbstractButton *leftSwitch, QAbstractButton *rightSwitch, QWidget *window);

private:
    void key(const KeyStroke &stroke) override;
    void mousePressed() override { m_halves.interrupt(); }
    void keyboardLost() override { m_halves.forget(); }

    QAbstractButton *m_leftSwitch;
    QAbstractButton *m_rightSwitch;
    KeyHalves m_halves;
};
