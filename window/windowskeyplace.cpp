// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowskeyplace.h"

// For the main block the scan codes are Linux's key codes, which XKB numbers 8 higher; the key
// right of / (Brazilian and Japanese keyboards) is the one numbered apart. The extended keys
// land beyond every key table, where they belong to no player.
quint32 keyPlaceOfWindowsScanCode(quint32 scanCode)
{
    constexpr quint32 lastScanCode = 0x1ff, rightOfSlash = 0x73, rightOfSlashInXkb = 97;
    if (scanCode == 0 || scanCode > lastScanCode)
        return 0;
    return scanCode == rightOfSlash ? rightOfSlashInXkb : scanCode + 8;
}
