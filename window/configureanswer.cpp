// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "configureanswer.h"

#include <QCoreApplication>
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
    if (watched == m_window->windowHandle() && event->type() == QEvent::WindowStateChange)
        holdWhileMaximised();
    if (watched == m_window->windowHandle() && event->type() == QEvent::Expose)
        answerExpose();
    return QObject::eventFilter(watched, event);
}

void ConfigureAnswer::watchPlatformWindow()
{
    if (QWindow *platformWindow = m_window->windowHandle())
        platformWindow->installEventFilter(this);
}

// A maximised window must have the size the compositor gave it in every frame until the
// compositor takes the state back (weston 10 ends a client whose frame does not), and Qt 6.4
// keeps a fixed-size window at its size. So from the configure that maximises the window on,
// nothing is painted, not a button's hover nor the clock's next tick, until a configure brings
// another state; then the whole window is painted once. Only a configure tells the platform
// window of a state, just after Qt has acknowledged it: QWindow::windowStates() says "normal"
// as soon as the size guard asks for it. weston 10 sends no configure for that request alone
// (it compares it with the last state the window committed, which was never maximised): its
// next configure for any reason, the focus leaving or a resize, brings the normal state.
// Input that came just before the configure is still handled between the acknowledgement and
// the state change: a button pressed in that moment draws itself down at once.
void ConfigureAnswer::holdWhileMaximised()
{
    const bool wasHeld = m_held;
    m_held = m_window->windowHandle()->windowStates() & Qt::WindowMaximized;
    m_window->setUpdatesEnabled(!m_held);
    // A repaint that was on its way as the hold began is kept, but Qt takes it as still on its
    // way once updates are enabled again, and asks for none: asked for here.
    if (wasHeld && !m_held)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
}

void ConfigureAnswer::answerExpose()
{
    // Held while maximised, the window answers with the frame that comes with its next state.
    const QWindow *platformWindow = m_window->windowHandle();
    if (!platformWindow->isExposed() || m_held)
        return;
    // The first exposure paints the whole window anyway. After it, one pixel painted again is
    // a new frame, and the cheapest one.
    if (m_shown)
        m_window->update(0, 0, 1, 1);
    m_shown = true;
}
