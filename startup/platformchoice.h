// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Picks the Qt platform the window is shown through, before the application object exists:
// the user's own QT_QPA_PLATFORM if set, otherwise X11 wherever an X server answers (an X11
// session, or a Wayland session with Xwayland), otherwise Wayland. Returns false, having said
// why on stderr, when neither answers and no window can be opened at all.
bool choosePlatform();
