// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "switchkeys.h"

#include <QAbstractButton>

SwitchKeys::SwitchKeys(QAbstractButton *leftSwitch, QAbstractButton *rightSwitch, QWidget *window)
    : PlatformKeyWatch(window), m_leftSwitch(leftSwitch), m_rightSwitch(rightSwitch)
{
}

void SwitchKeys::key(const KeyStroke &stroke)
{
    const std::optional<KeyboardHalf> half = m_halves.take(stroke);
    if (!half)
        return;
    // click() does what a mouse click does: it sends clicked, and nothing when the button is
    // disabled.
    (*half == KeyboardHalf::Left ? m_leftSwitch : m_rightSwitch)->click();
}
