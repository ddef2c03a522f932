// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Fits the frame Windows draws to a close-only window of one size: a fixed border, and a
// system menu (Alt+Space, the icon) that keeps Move and Close and offers nothing that sizes,
// minimises or maximises the window.
void fitWindowsFrame(QWidget *window);
