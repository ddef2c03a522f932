// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class QWidget;
class Tirvalend;

// What differs between the systems the clock runs on, from its start to its end; one source
// file for each system, chosen by the build.
namespace systemstart {

// Before the application object exists, picks the Qt platform the window is shown through:
// the user's own QT_QPA_PLATFORM if set, otherwise Wayland wherever a compositor answers (and
// Qt's Wayland plugin is installed), otherwise X11 where an X server answers; Windows has
// only its own. Returns false, having said why on stderr, when no window can be opened at all.
bool choosePlatform();

// Once the application object exists, before any control does: the system's look for the
// controls and its numbering of the keys.
void prepareApplication();

// The top-level widget that shows the clock: the clock itself in the frame the system draws
// for it, or a frame of the clock's own that carries it.
std::unique_ptr<QWidget> topLevelFor(Tirvalend *clock);

// After the event loop has ended with a status: gives it back to be returned from main, or
// ends the process with it there and then where returning is not safe.
int finish(int status);

} // namespace systemstart
