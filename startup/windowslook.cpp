// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowslook.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>
#include <windows.h>

void useClassicControls()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

void fitWindowsFrame(QWidget *window)
{
    // Without a thick frame: Windows then offers no sizing border.
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // winId() creates the native window, and with it the menu to trim. Windows greys out
    // what a window's styles forbid only when it opens the menu itself; Qt opens it on
    // Alt+Space and greys some itself, so the entries are taken out once, for both.
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (menu == nullptr)
        return;
    for (const UINT entry : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        DeleteMenu(menu, entry, MF_BYCOMMAND);
}
