// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemcolours.h"

#include <windows.h>

QColor systemColour(SystemColour which)
{
    const COLORREF colour = GetSysColor(int(which));
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
