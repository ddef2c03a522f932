// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keystroke.h"

#include <QtGlobal>
#include <optional>
#include <set>

// The two players share one keyboard, each with the half on their side of the board.
enum class KeyboardHalf { Left, Right };

// The half a key of the main block belongs to by its place, or none: the letter keys of the
// left half (the places of Q W E R T, A S D F G, Z X C V B on a US keyboard) and of the right
// half (Y U I O P [ ] \ H J K L ; ' N M , . / and the key right of / where there is one).
// Layouts that put letters on the keys right of P and L (Spanish ñ, German ü ö ä, French ù,
// Scandinavian å æ ø) give them to the right player too.
std::optional<KeyboardHalf> letterHalf(quint32 scanCode);

// The half of a Shift key (left or right Shift), or none for any other key.
std::optional<KeyboardHalf> shiftHalf(quint32 scanCode);

// Follows the keys as they go down and up and tells which half, if any, a stroke presses:
// - a letter of a half presses at its going down, the instant the player hit it, unless Ctrl,
//   Alt or Super is held (the desktop's shortcuts); with Shift held it still counts, and the
//   Shift is then no longer a tap;
// - a Shift presses its half at its release, as a mouse button does, and only when tapped
//   alone: no other key down when it went down, none pressed before it came up, so that
//   Shift+Tab and Shift with a letter never press it;
// - a key that is already down presses nothing again: auto-repeat, and a held key whose
//   repeats the platform does not mark, give one press at most.
// Every other key presses nothing, and is no business of this class.
class KeyHalves
{
public:
    std::optional<KeyboardHalf> take(const KeyStroke &stroke);
    // Something other than a key (a mouse button) came between a Shift's press and release:
    // the Shift was not tapped alone.
    void interrupt() { m_loneShift = 0; }
    // The window lost the keyboard: the keys released meanwhile will never be reported.
    void forget();

private:
    std::optional<KeyboardHalf> press(const KeyStroke &stroke);
    std::optional<KeyboardHalf> release(const KeyStroke &stroke);

    // The keys known to be down, by scan code.
    std::set<quint32> m_held;
    // The Shift key that went down with no other key held and nothing since; 0 when none.
    quint32 m_loneShift = 0;
};
