// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sizeguard.h"

#include <QEvent>
#include <QWidget>

namespace {

// The states that would stretch the window beyond its one size.
constexpr Qt::WindowStates stretchingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

SizeGuard::SizeGuard(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool SizeGuard::eventFilter(QObject *watched, QEvent *event)
{
    // weston's X11 window manager, for one, maximises on request and on a double click on the
    // title bar, even with equal minimum and maximum sizes and no maximise function in the
    // Motif hints; xfwm4 offers full screen in its window menu. Asking for the normal state
    // again brings the window back to its size. The request goes out after the state change
    // has been delivered, not from inside it.
    if (event->type() == QEvent::WindowStateChange && (m_window->windowState() & stretchingStates))
        QMetaObject::invokeMethod(this, &SizeGuard::restoreNormalState, Qt::QueuedConnection);
    // Qt's Wayland client up to 6.4 held a window within its minimum and maximum size; from
    // 6.8 on it takes whatever size the compositor asks for, weston's resize drag for one.
    // The window takes its one size again, which Wayland allows a window that is neither
    // maximised nor full screen. A maximised or full-screen window must keep the size it was
    // given until the compositor takes the state back (weston 14 ends a client that does
    // not): it gets its size back with its normal state.
    if (event->type() == QEvent::Resize && !(m_window->windowState() & stretchingStates) &&
        m_window->minimumSize() == m_window->maximumSize() &&
        m_window->size() != m_window->minimumSize())
        QMetaObject::invokeMethod(this, &SizeGuard::restoreSize, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void SizeGuard::restoreSize()
{
    if (!(m_window->windowState() & stretchingStates))
        m_window->resize(m_window->minimumSize());
}

void SizeGuard::restoreNormalState()
{
    m_window->setWindowState(m_window->windowState() & ~stretchingStates);
}
