// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

// The system colours the window's layout names, by their roles.
enum class SystemColour { WindowBackground, CaptionText };

// On Windows the system's own, read as the window is built, so that a high-contrast theme
// colours the window as it colours any classic dialog; elsewhere white, as both are in
// Windows' standard colour schemes.
QColor systemColour(SystemColour which);
