// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Picks the Qt platform the window is shown through, before the application object exists:
// the user's own QT_QPA_PLATFORM if set, otherwise Wayland wherever a compositor answers (and
// Qt's Wayland plugin is installed), otherwise X11 where an X server answers. Returns false,
// having said why on stderr, when neither answers and no window can be opened at all.
bool choosePlatform();
