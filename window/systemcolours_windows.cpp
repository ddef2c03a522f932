// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemcolours.h"

#include <windows.h>

namespace {

int windowsNumber(SystemColour which)
{
    switch (which) {
    case SystemColour::WindowBackground:
        return COLOR_WINDOW;
    case SystemColour::CaptionText:
        return COLOR_CAPTIONTEXT;
    }
    // Reached only by a value outside the enumeration.
    return COLOR_WINDOW;
}

} // namespace

QColor systemColour(SystemColour which)
{
    const COLORREF colour = GetSysColor(windowsNumber(which));
    // A COLORREF keeps red in its lowest byte, so 0x000000FF must become QColor(255, 0, 0), not
    // blue.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
