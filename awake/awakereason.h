// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

// How the clock names itself, and why it keeps the screen on, to the system that lists what
// keeps it awake (GNOME's and KDE's power settings show these).
namespace AwakeReason {
inline constexpr QStringView application = u"Tirvalend";
inline constexpr QStringView reason = u"Hay un reloj en marcha";
} // namespace AwakeReason
