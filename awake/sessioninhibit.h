// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "onceonstderr.h"
#include "pendinghold.h"

#include <QObject>
#include <functional>

class QDBusPendingCallWatcher;

// The desktop session's screen saver and idle inhibited through org.freedesktop.ScreenSaver on
// the session bus, which GNOME, KDE Plasma and Xfce's light-locker serve. The session drops
// the inhibition when the program's connection goes, however the program ends.
class SessionInhibit : public QObject
{
    Q_OBJECT

public:
    // noService is called when there is no session bus, or nobody serves the interface on it.
    explicit SessionInhibit(std::function<void()> noService, QObject *parent = nullptr);

    void hold();
    void release();

private:
    void answered(QDBusPendingCallWatcher *call);
    void uninhibit(uint cookie);

    std::function<void()> m_noService;
    PendingHold<uint> m_pending;
    OnceOnStderr m_said;
};
