// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Maps the window's typefaces to free look-alikes for systems that do not have them.
void registerFontSubstitutes();
