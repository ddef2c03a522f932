// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "idlelock.h"

#include "awakereason.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::StringLiterals;

IdleLock::IdleLock(QObject *parent) : QObject(parent) {}

void IdleLock::hold()
{
    if (m_noBus || !m_pending.want())
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Not looked for again: each look is a connection tried anew, at every move.
        m_noBus = true;
        m_pending.refused();
        m_said.say(u"No system bus: logind is not asked to keep the session from idling"_s);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                       u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    call << u"idle"_s << AwakeReason::application.toString() << AwakeReason::reason.toString()
         << u"block"_s;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &IdleLock::answered);
}

void IdleLock::release()
{
    // The descriptor handed back closes as it goes out of scope here.
    m_pending.letGo();
}

void IdleLock::answered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    if (reply.isError()) {
        m_pending.refused();
        m_said.say(u"logind did not lock the session awake: "_s + reply.error().message());
        return;
    }
    // A lock granted after the game stopped closes at once, as it goes out of scope.
    m_pending.granted(reply.value());
}
