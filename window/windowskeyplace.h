// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The place of a key Windows reports by its keyboard scan code (set 1, the 0x100 bit marking
// the extended set), in the XKB numbering that X11 and Wayland report and the key tables use.
// 0, no place, for 0 and for anything beyond the scan codes.
quint32 keyPlaceOfWindowsScanCode(quint32 scanCode);
