// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the tirvalend_assets library puts its pictures in the resource tree.
namespace Pictures {

// The wooden clock case behind the window's widgets.
QString background();
// The same picture drawn at twice the pixel density, for dense screens.
QString backgroundDoubleDensity();
// The window's icon, 32 by 32 with a transparent ground.
QString windowIcon();

} // namespace Pictures
