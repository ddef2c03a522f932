// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11saversuspend.h"

#include <QGuiApplication>
#include <xcb/screensaver.h>

X11SaverSuspend::X11SaverSuspend()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    m_connection = x11->connection();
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
