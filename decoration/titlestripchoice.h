// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes Qt's Wayland client draw the clock's own title strip (close box only) wherever the
// compositor leaves the title bar to the program, unless the user chose a decoration with
// QT_WAYLAND_DECORATION. Call before the application object exists. Compositors that draw
// title bars themselves (xdg-decoration) still do, and X11 is not concerned.
void chooseTitleStrip();
