// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformkeywatch.h"
#include "systemstart.h"
#include "tirvalend.h"
#include "windowskeyplace.h"
#include "windowslook.h"

// Windows always has its desktop, and Qt's platform for it is linked into the program; a
// user's own QT_QPA_PLATFORM is Qt's to honour.
bool systemstart::choosePlatform()
{
    return true;
}

void systemstart::prepareApplication()
{
    useClassicControls();
    PlatformKeyWatch::numberKeysBy(keyPlaceOfWindowsScanCode);
}

// Windows draws the title bar by the window's styles.
std::unique_ptr<QWidget> systemstart::topLevelFor(Tirvalend *clock)
{
    fitWindowsFrame(clock);
    return std::unique_ptr<QWidget>(clock);
}

int systemstart::finish(int status)
{
    return status;
}
