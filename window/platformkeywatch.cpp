// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformkeywatch.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The key tables already use X's numbers, so these pass unchanged.
quint32 asX(quint32 nativeScanCode)
{
    return nativeScanCode;
}

// One mapping shared by all watches; it stays X's until numberKeysBy replaces it.
PlatformKeyWatch::KeyPlaces keyPlaces = asX;

} // namespace

void PlatformKeyWatch::numberKeysBy(KeyPlaces places)
{
    keyPlaces = places;
}

PlatformKeyWatch::PlatformKeyWatch(QWidget *window) : QObject(window), m_window(window)
{
    // The widget's own filter serves only to catch its Show events, when a platform window may be
    // there to watch for the first time.
    m_window->installEventFilter(this);
    watchPlatformWindow();
}

void PlatformKeyWatch::watchPlatformWindow()
{
    // The platform window exists from the window's first showing on; installing twice keeps
    // one filter.
    if (QWindow *platformWindow = m_window->window()->windowHandle())
        platformWindow->installEventFilter(this);
}

bool PlatformKeyWatch::eventFilter(QObject *watched, QEvent *event)
{
    // What does not come from the widget comes from a platform window. Keys, mouse presses and
    // focus losses count only there, so a key that Qt then passes on to the widget is not counted
    // twice.
    if (watched != m_window)
        watch(*event);
    else if (event->type() == QEvent::Show)
        watchPlatformWindow();
    // False lets the event go on to its receiver.
    return false;
}

void PlatformKeyWatch::watch(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto &keyEvent = static_cast<const QKeyEvent &>(event);
        key({event.type() == QEvent::KeyPress, keyPlaces(keyEvent.nativeScanCode()),
             keyEvent.modifiers(), keyEvent.isAutoRepeat()});
        break;
    }
    case QEvent::MouseButtonPress:
        mousePressed();
        break;
    case QEvent::FocusOut:
        keyboardLost();
        break;
    default:
        break;
    }
}
