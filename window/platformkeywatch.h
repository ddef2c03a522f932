// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keystroke.h"

#include <QObject>

class QWidget;

// Watches what the keyboard and the mouse do to a window, wherever the focus is, for the
// window's keyboard commands. Events are only watched, never taken, so every key still does
// what it did before, Tab and Enter among them.
//
// It watches the platform window of the top-level the window sits in (itself, or the frame
// that carries it on Wayland), where each key arrives once, before Qt hands it to
// the focused control. A screen reader's bridge, an application-wide filter, holds each key
// back until the screen reader lets it through to there, and the keys the screen reader keeps
// for its own commands never arrive. An application-wide filter of ours would see a key again
// at the focused control and at each parent it is passed on to, and, if it ran before the
// bridge's, also the keys the screen reader keeps.
class PlatformKeyWatch : public QObject
{
    Q_OBJECT

public:
    // How the platform's native scan codes become the places the key tables use, which are
    // X's numbers (Wayland's too); the system's start-up says so where the platform numbers
    // keys its own way. For all watches, before any exists.
    using KeyPlaces = quint32 (*)(quint32 nativeScanCode);
    static void numberKeysBy(KeyPlaces places);

protected:
    explicit PlatformKeyWatch(QWidget *window);

    // A key went down or up.
    virtual void key(const KeyStroke &stroke) = 0;
    // A mouse button went down on the window.
    virtual void mousePressed() {}
    // The window lost the keyboard: the keys released meanwhile will never be reported.
    virtual void keyboardLost() {}

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void watchPlatformWindow();
    void watch(const QEvent &event);

    QWidget *m_window;
};
