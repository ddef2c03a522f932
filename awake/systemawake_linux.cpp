// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "idlelock.h"
#include "sessioninhibit.h"
#include "systemawake.h"
#include "x11saversuspend.h"

namespace {

// Linux: the desktop session's own inhibition where a session service serves it, logind's
// idle lock where none does (sway with swayidle), and on X11 the X server's own screen saver
// besides, for window managers without a session service.
class LinuxAwake final : public SystemAwake
{
public:
    void hold() override
    {
        m_held = true;
        m_xServer.suspend(true);
        if (m_sessionServed)
            m_session.hold();
        else
            m_idleLock.hold();
    }

    void release() override
    {
        m_held = false;
        m_xServer.suspend(false);
        m_session.release();
        m_idleLock.release();
    }

private:
    // No session bus, or nobody serves the session's interface on it: logind is asked from
    // now on, at once if a game runs.
    void sessionUnserved()
    {
        m_sessionServed = false;
        if (m_held)
            m_idleLock.hold();
    }

    bool m_held = false;
    bool m_sessionServed = true;
    X11SaverSuspend m_xServer;
    SessionInhibit m_session{[this] {
        sessionUnserved();
    }};
    IdleLock m_idleLock;
};

} // namespace

std::unique_ptr<SystemAwake> SystemAwake::forThisSystem()
{
    return std::make_unique<LinuxAwake>();
}
