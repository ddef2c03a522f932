// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformchoice.h"

// Windows always has its desktop, and Qt's platform for it is linked into the program; a
// user's own QT_QPA_PLATFORM is Qt's to honour.
bool choosePlatform()
{
    return true;
}
