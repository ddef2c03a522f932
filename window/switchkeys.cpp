// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "switchkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

SwitchKeys::SwitchKeys(QAbstractButton *leftSwitch, QAbstractButton *rightSwitch, QWidget *window)
    : QObject(window), m_window(window), m_leftSwitch(leftSwitch), m_rightSwitch(rightSwitch)
{
    m_window->installEventFilter(this);
    watchPlatformWindow();
}

void SwitchKeys::watchPlatformWindow()
{
    // The platform window exists from the window's first showing on; installing twice keeps
    // one filter.
    if (QWindow *platformWindow = m_window->window()->windowHandle())
        platformWindow->installEventFilter(this);
}

bool SwitchKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            watchPlatformWindow();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        take(*static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
        m_halves.interrupt();
        break;
    case QEvent::FocusOut:
        m_halves.forget();
        break;
    default:
        break;
    }
    return false;
}

void SwitchKeys::take(const QKeyEvent &event)
{
    const std::optional<KeyboardHalf> half =
        m_halves.take({event.type() == QEvent::KeyPress, event.nativeScanCode(), event.modifiers(),
                       event.isAutoRepeat()});
    if (!half)
        return;
    // click() does what a mouse click does: it sends clicked, and nothing when the button is
    // disabled.
    (*half == KeyboardHalf::Left ? m_leftSwitch : m_rightSwitch)->click();
}
