// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformchoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

// Why Wayland comes first: a Wayland window is drawn at the screen's own scale, sharp at 200 %,
// where through Xwayland the compositor stretches a picture drawn at 100 %. Its title bar is
// the clock's own close-only strip (decoration/). Through X11 the window says in hints (Motif
// decorations and functions, equal minimum and maximum size) that it has a close box only and one
// size, and X11 window managers draw their title bars by them: X serves where no compositor
// answers.

namespace {

// Opens and closes the very connection Qt's X11 platform would open, with the same display
// name and authorization.
bool xServerAnswers()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Where a Wayland client finds its compositor: WAYLAND_DISPLAY itself if it is a path,
// otherwise that name in XDG_RUNTIME_DIR. Empty when there is no such place.
QByteArray waylandSocketPath()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    return runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + name;
}

// Connects to the compositor's socket and leaves again. A compositor that started the
// program with a connection already open (WAYLAND_SOCKET) answers by definition.
bool waylandAnswers()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    const QByteArray path = waylandSocketPath();
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return false;
    const bool answers =
        connect(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(socketFd);
    return answers;
}

// How one variable stood, for the message when no window can be opened.
QByteArray describe(const char *variable, const char *what)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return QByteArray(variable) + " is not set";
    return QByteArray(what) + " \"" + value + "\" does not answer";
}

} // namespace

bool choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    const bool xAnswers = !qEnvironmentVariableIsEmpty("DISPLAY") && xServerAnswers();
    if (waylandAnswers()) {
        // Qt tries the platforms of a list in turn: with an X server beside the compositor,
        // a system without Qt's Wayland plugin (qt6-wayland) still gets a window, through X,
        // after one warning from Qt that the plugin is missing.
        qputenv("QT_QPA_PLATFORM", xAnswers ? "wayland;xcb" : "wayland");
        return true;
    }
    if (xAnswers) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    std::fprintf(stderr, "%s: cannot open a window: %s, and %s\n", program_invocation_short_name,
                 describe("DISPLAY", "the X display").constData(),
                 describe("WAYLAND_DISPLAY", "the Wayland display").constData());
    return false;
}
