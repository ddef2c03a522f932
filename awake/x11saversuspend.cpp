// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11saversuspend.h"

#include <QGuiApplication>
#include <xcb/screensaver.h>

X11SaverSuspend::X11SaverSuspend()
{
    // Other platforms may offer the X11 interface too, with no connection of their own behind
    // it (the offscreen one, for its GLX).
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        m_connection = x11->connection();
    if (!m_connection)
        return;
    // Asked now, answered by the first move: the game's first press never waits for the server.
    xcb_prefetch_extension_data(m_connection, &xcb_screensaver_id);
}

void X11SaverSuspend::suspend(bool suspended)
{
    if (!m_connection)
        return;
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(m_connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return;
    xcb_screensaver_suspend(m_connection, suspended ? 1 : 0);
    xcb_flush(m_connection);
}
