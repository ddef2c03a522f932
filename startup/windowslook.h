// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// How the clock looks on Windows: a classic dialog's.

// Controls drawn in the classic Windows style, which paints a button's face in its own
// colour; the themed styles of Windows 10 and 11 paint every face alike. Before any control
// exists.
void useClassicControls();

// The frame Windows draws, fitted to a close-only window of one size: a fixed border, and a
// system menu (Alt+Space, the icon) that keeps Move and Close and offers nothing that sizes,
// minimises or maximises the window.
void fitWindowsFrame(QWidget *window);
