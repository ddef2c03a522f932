// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessioninhibit.h"

#include "awakereason.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::StringLiterals;

namespace {

// Keeps the desktop's screen saver off through its session bus service. hold() sends Inhibit
// without waiting, answered() passes the cookie or the failure to m_pending, and release() sends
// UnInhibit with the cookie. m_pending decides when to ask and which cookie goes back, so calls
// may come while a reply is still under way.
QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s,
                                          u"/org/freedesktop/ScreenSaver"_s,
                                          u"org.freedesktop.ScreenSaver"_s, method);
}

} // namespace

SessionInhibit::SessionInhibit(std::function<void()> noService, QObject *parent)
    : QObject(parent), m_noService(std::move(noService))
{
}

void SessionInhibit::hold()
{
    if (!m_pending.want())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Ends the request that want() opened; otherwise every later hold() would count it as
        // still under way and send nothing.
        m_pending.refused();
        m_noService();
        return;
    }
    QDBusMessage call = screenSaverCall(u"Inhibit"_s);
    call << AwakeReason::application.toString() << AwakeReason::reason.toString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &SessionInhibit::answered);
}

void SessionInhibit::release()
{
    // With the reply still outstanding there is no cookie yet; answered() gives it back on
    // arrival.
    if (const std::optional<uint> cookie = m_pending.letGo())
        uninhibit(*cookie);
}

void SessionInhibit::answered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        m_pending.refused();
        // Nobody provides the service, which the callback handles; other errors are only reported.
        if (reply.error().type() == QDBusError::ServiceUnknown)
            m_noService();
        else
            m_said.say(u"The desktop's screen saver refused to stay off: "_s +
                       reply.error().message());
        return;
    }
    // Holds a cookie only if release() came before the reply and no new hold() followed.
    if (const std::optional<uint> late = m_pending.granted(reply.value()))
        uninhibit(*late);
}

void SessionInhibit::uninhibit(uint cookie)
{
    QDBusMessage call = screenSaverCall(u"UnInhibit"_s);
    call << cookie;
    // Sent without awaiting an answer, which would change nothing; and to a service that is
    // running, never one started only to be told this.
    call.setAutoStartService(false);
    QDBusConnection::sessionBus().send(call);
}
