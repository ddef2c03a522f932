// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "onceonstderr.h"
#include "pendinghold.h"

#include <QDBusUnixFileDescriptor>
#include <QObject>

class QDBusPendingCallWatcher;

// logind's "idle" inhibitor lock on the system bus, which idle daemons without a session
// service (swayidle on sway) honour. The lock is a file descriptor: closing it, or the
// program's end, releases it.
class IdleLock : public QObject
{
    Q_OBJECT

public:
    explicit IdleLock(QObject *parent = nullptr);

    void hold();
    void release();

private:
    void answered(QDBusPendingCallWatcher *call);

    PendingHold<QDBusUnixFileDescriptor> m_pending;
    bool m_noBus = false;
    OnceOnStderr m_said;
};
