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
    return QObject::eventFilter(watched, event);
}

void SizeGuard::restoreNormalState()
{
    m_window->setWindowState(m_window->windowState() & ~stretchingStates);
}
