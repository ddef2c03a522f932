// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberrowkeys.h"

namespace {

// XKB keycodes, evdev code + 8: the key left of 1 <TLDE>, and 1 ... 0 <AE01..AE10>. The keys
// right of 0 (- and = on a US keyboard) are left out: no common layout has a digit on them.
constexpr quint32 leftOfOne = 49;
constexpr quint32 firstDigit = 10;
constexpr quint32 lastDigit = 19;

} // namespace

bool inNumberRow(quint32 scanCode)
{
    return scanCode == leftOfOne || (scanCode >= firstDigit && scanCode <= lastDigit);
}

bool NumberRowKeys::take(const KeyStroke &stroke)
{
    // A repeat is a key still down; the platform's repeated releases are not releases either.
    if (!inNumberRow(stroke.scanCode) || stroke.autoRepeat)
        return false;
    if (!stroke.press) {
        m_held.erase(stroke.scanCode);
        return false;
    }
    // Already down: a repeat the platform did not mark as one, or the same press twice.
    const bool wentDown = m_held.insert(stroke.scanCode).second;
    return wentDown && !stroke.isShortcut();
}
