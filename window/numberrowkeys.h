// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keystroke.h"

#include <QtGlobal>
#include <set>

// Whether a key stands in the number row by its place: the keys where a US keyboard has
// 1 2 3 4 5 6 7 8 9 0, and the key left of 1. Both players reach the row, and it lies in
// neither half of the keyboard.
bool inNumberRow(quint32 scanCode);

// Follows the keys of the number row as they go down and up and tells when a stroke asks for
// both times: a key of the row going down, unless Ctrl, Alt or Super is held (the desktop's
// shortcuts); with Shift or AltGr held it still counts. A key that is already down asks
// nothing again: auto-repeat, and a held key whose repeats the platform does not mark, ask
// once. Every other key asks nothing.
class NumberRowKeys
{
public:
    bool take(const KeyStroke &stroke);
    // The window lost the keyboard: the keys released meanwhile will never be reported.
    void forget() { m_held.clear(); }

private:
    // The keys of the row known to be down, by scan code.
    std::set<quint32> m_held;
};
