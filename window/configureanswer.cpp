// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "configureanswer.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

// A compositor applies what it asked for (a place, a size, a state) only once the window has
// acknowledged it and then committed a frame: kwin holds a move back, and sway its whole new
// layout for up to 200 ms, showing the window where it was and sending the pointer there.
// Qt acknowledges at once and then tells the window it is exposed, but it commits only a
// frame that was painted again: a window that keeps its size and look, as this one does,
// would not commit until something in it changed.

ConfigureAnswer::ConfigureAnswer(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool ConfigureAnswer::eventFilter(QObject *watched, QEvent *event)
{
    // The platform window exists from the widget's first show on, before it is mapped.
    if (watched == m_window && event->type() == QEvent::Show)
        watchPlatformWindow();
    if (watched == m_window->windowHandle() && event->type() == QEvent::Expose)
        answerExpose();
    return QObject::eventFilter(watched, event);
}

void ConfigureAnswer::watchPlatformWindow()
{
    if (QWindow *platformWindow = m_window->windowHandle())
        platformWindow->installEventFilter(this);
}

void ConfigureAnswer::answerExpose()
{
    // A maximised window must have the size the compositor gave it by its next commit (weston
    // ends a client whose frame does not), and Qt 6.4 keeps a fixed-size window at its size:
    // its frame answers the configure that takes the state back, which the size guard asks for.
    const QWindow *platformWindow = m_window->windowHandle();
    if (!platformWindow->isExposed() || (platformWindow->windowStates() & Qt::WindowMaximized))
        return;
    // The first exposure paints the whole window anyway. After it, one pixel painted again is
    // a new frame, and the cheapest one.
    if (m_shown)
        m_window->update(0, 0, 1, 1);
    m_shown = true;
}
