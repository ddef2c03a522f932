// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>
#include <QtGlobal>

// One key going down or up, as the platform reports it.
struct KeyStroke
{
    bool press = true;
    // Where the key sits, not what it types: on X11 and on Wayland Qt reports the XKB keycode,
    // which is the Linux evdev code of the key plus 8, the same whatever the layout. 0 when
    // the platform tells no place (events made up by a program, other platforms).
    quint32 scanCode = 0;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;

    // Whether a modifier of the desktop's and the programs' shortcuts is held: a key with one
    // of them is a command, not a move. AltGr is not among them: it only picks another
    // character.
    bool isShortcut() const
    {
        return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    }
};
