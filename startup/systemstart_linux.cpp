// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "configureanswer.h"
#include "endatonce.h"
#include "sizeguard.h"
#include "stripframe.h"
#include "systemstart.h"
#include "tirvalend.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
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

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Ends the program on Wayland the moment its window is asked to close, by its close box or by
// the compositor, before Qt hides the window and destroys its surface. Qt's Wayland client
// (6.4) hands the compositor's answers to the frames it asked for to a thread of its own; a
// click on the close box repaints the box, asking for a frame, and then closes the window at
// once. When the answer to that frame arrives just as the main thread destroys the window, the
// frame thread handles it for a surface already gone, and libwayland aborts the program
// (wl_proxy_unref's assertion). Ended at the request itself, no surface is destroyed while a
// frame is in flight, and the clock, which keeps nothing, loses nothing.
class EndOnClose final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            endAtOnce(0);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool systemstart::choosePlatform()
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

// Qt's own look, and the keys numbered as X numbers them, as the key tables do, on Wayland too.
void systemstart::prepareApplication() {}

// On Wayland the clock asks the compositor for no title bar and draws its own, with a close box
// only: a compositor that draws title bars itself would choose their boxes (KDE Plasma adds
// minimise) or draw none at all (sway). X11 window managers draw theirs by the window's hints.
std::unique_ptr<QWidget> systemstart::topLevelFor(Tirvalend *clock)
{
    if (!onWayland())
        return std::unique_ptr<QWidget>(clock);
    auto *frame = new StripFrame(clock);
    new SizeGuard(frame);
    new ConfigureAnswer(frame);
    frame->installEventFilter(new EndOnClose(frame));
    return std::unique_ptr<QWidget>(frame);
}

// Qt's Wayland client (6.4 as 6.8) can hang in its own teardown, now and then: stopping its
// event threads, it may leave a read that the main thread prepared uncancelled, and its frame
// thread then waits for that read in wl_display_read_events for ever, as the destructor waits
// for the thread. The window is gone by now and the clock keeps nothing, so on Wayland the
// program ends here rather than stay behind without a window.
int systemstart::finish(int status)
{
    if (onWayland())
        endAtOnce(status);
    return status;
}
