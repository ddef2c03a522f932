// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyhalves.h"

#include <algorithm>
#include <span>

namespace {

// XKB keycodes, evdev code + 8, named by the US keys that stand there (XKB's names in
// brackets). Rows of the main block: AD is the row of Q, AC that of A, AB that of Z.

// Q W E R T <AD01..AD05>, A S D F G <AC01..AC05>, Z X C V B <AB01..AB05>. The ISO key
// between Left Shift and Z <LSGT> is left out: a US keyboard has none, and no common layout
// puts a letter on it.
constexpr quint32 leftLetters[] = {24, 25, 26, 27, 28, 38, 39, 40, 41, 42, 52, 53, 54, 55, 56};

// Y U I O P [ ] <AD06..AD12>; H J K L ; ' <AC06..AC11> and \ <BKSL>, which stands right of '
// on ISO keyboards and right of ] on US ones; N M , . / <AB06..AB10> and the key right of /
// on Brazilian and Japanese keyboards <AB11>. The number row, Tab, Enter, Backspace, Space,
// the arrows, the keypad and the function keys are in neither half.
constexpr quint32 rightLetters[] = {29, 30, 31, 32, 33, 34, 35, 43, 44, 45,
                                    46, 47, 48, 51, 57, 58, 59, 60, 61, 97};

// <LFSH> and <RTSH>.
constexpr quint32 leftShift = 50;
constexpr quint32 rightShift = 62;

bool isIn(std::span<const quint32> codes, quint32 code)
{
    return std::ranges::find(codes, code) != codes.end();
}

} // namespace

std::optional<KeyboardHalf> letterHalf(quint32 scanCode)
{
    if (isIn(leftLetters, scanCode))
        return KeyboardHalf::Left;
    if (isIn(rightLetters, scanCode))
        return KeyboardHalf::Right;
    return std::nullopt;
}

std::optional<KeyboardHalf> shiftHalf(quint32 scanCode)
{
    if (scanCode == leftShift)
        return KeyboardHalf::Left;
    if (scanCode == rightShift)
        return KeyboardHalf::Right;
    return std::nullopt;
}

std::optional<KeyboardHalf> KeyHalves::take(const KeyStroke &stroke)
{
    // A key without a place cannot be told to a half. A repeat is a key still down; the
    // platform's repeated releases are not releases either.
    if (stroke.scanCode == 0 || stroke.autoRepeat)
        return std::nullopt;
    return stroke.press ? press(stroke) : release(stroke);
}

void KeyHalves::forget()
{
    m_held.clear();
    m_loneShift = 0;
}

std::optional<KeyboardHalf> KeyHalves::press(const KeyStroke &stroke)
{
    // Already down: a repeat the platform did not mark as one, or the same press twice.
    if (!m_held.insert(stroke.scanCode).second)
        return std::nullopt;
    const bool alone = m_held.size() == 1;
    m_loneShift = alone && shiftHalf(stroke.scanCode) ? stroke.scanCode : 0;
    if (stroke.isShortcut())
        return std::nullopt;
    return letterHalf(stroke.scanCode);
}

std::optional<KeyboardHalf> KeyHalves::release(const KeyStroke &stroke)
{
    // A key that went down before the window had the keyboard was not pressed here.
    if (m_held.erase(stroke.scanCode) == 0)
        return std::nullopt;
    const bool tapped = stroke.scanCode == m_loneShift;
    m_loneShift = 0;
    if (!tapped || stroke.isShortcut())
        return std::nullopt;
    return shiftHalf(stroke.scanCode);
}
