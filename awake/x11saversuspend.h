// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

// The X server's own screen saver suspended (the MIT-SCREEN-SAVER extension's Suspend), for an
// X session with no desktop service to ask. The server ends a client's suspension when the
// client disconnects. Does nothing where Qt does not run on X11.
class X11SaverSuspend
{
public:
    X11SaverSuspend();

    void suspend(bool suspended);

private:
    xcb_connection_t *m_connection = nullptr;
};
