#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock on kwin_wayland, KDE Plasma's compositor, with its Breeze decoration, run as a
window of the test's own Xvfb (kwin's windowed X11 backend) with Xwayland beside it, at output
scales 1, 2 and 1.5, the clock started as a session starts it (WAYLAND_DISPLAY and DISPLAY set,
no QT_QPA_PLATFORM). At each scale it must come up natively, under its app id, with no title bar
of kwin's, with its client area of 479x281 logical pixels under its own title strip, which holds
one control, the close box, at its right end; "Detener" sharp at 1 and 2; every button takes a
click where it is drawn; kwin's maximise, full-screen, resize and place requests (kwin
scripting) leave its size and strip as they were, each configure answered by an acknowledgement
and a commit at once, a place shown where kwin has it and the buttons clicked there, and kwin
is not left believing the window full screen; the close box ends it with status 0. The buttons
also take their clicks with QT_SCALE_FACTOR=1.5. Screenshots are left in SCREENSHOT_DIR.

Where kwin shows the window, and what it makes of it, its scripts say (on its session bus);
what the clock was asked and answered, its protocol dump.

Usage: kwin_session.py PROGRAM APP_ID PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from clock import Layout, NativeClock
from desktops import WaylandDesktop, XwaylandKWin
from geometry import round_half_up
from harness import Failure, Session, Skip, arguments, main, poll, run_to_end
from nativewindow import NativeWindow, check_no_x11_window, qt_scaled_run, size_text

SCALES = (1, 2, 1.5)
SECONDS = 10
# Where kwin is asked to place the window, in logical pixels.
PLACE = (10, 10)
# kwin's requests for the clock's window, by name, as a window rule or a script makes them, the
# window as w. A rule or a script may place the window as well as size it: kwin moves it at the
# clock's next commit, which the clock's answer to the size it keeps must be.
REQUESTS = (("maximise", "w.setMaximize(true, true);"),
            ("fullscreen", "w.fullScreen = true;"),
            ("resize", "const f = w.frameGeometry; w.frameGeometry = "
                       "{x: f.x, y: f.y, width: f.width + 200, height: f.height + 150};"),
            ("place", "w.frameGeometry = {x: %d, y: %d, width: 900, height: 700};" % PLACE))


class NativeRun:
    """The clock natively on a compositor at a scale, with Xwayland beside it as in a session (a
    WaylandDesktop whose compositor gives xwayland, xauthority and x), looked at as window (a
    NativeWindow class) sees it; the compositor's own test asks it for states and sizes through
    request(). Shared by the tests of the compositors that keep their screenshots under their
    name: kwin's and mutter's."""

    def __init__(self, session, args, layout, desktop, window):
        self.session, self.args, self.layout, self.desktop = session, args, layout, desktop
        self.compositor, self.scale = desktop.compositor, desktop.scale
        self.name = self.compositor.name
        # The pointer waits in a corner of the desktop, where it has clicked once: mutter passes
        # on no pointer's moves before the pointer has pressed a button.
        desktop.x.click(*desktop.device(0, 0))
        self.clock = session.enter(NativeClock(session, desktop, args.program,
                                               f"clock-{self.scale}",
                                               env=self.xwayland_environment()))
        self.window_class = window
        self.window = window(desktop, self.clock, layout)
        self.nudge = 0

    def xwayland_environment(self):
        return {"DISPLAY": self.compositor.xwayland, "XAUTHORITY": self.compositor.xauthority}

    def say(self, text):
        print(f"scale {self.scale}: {text}")

    def shot(self, suffix=""):
        return os.path.join(self.args.shots, f"tirvalend-{self.name}-{self.scale}{suffix}.png")

    def check_window(self):
        """Native (no X11 window beside it), its client area and strip, "Detener" sharp at a
        whole scale, and every button taking its click."""
        check_no_x11_window(self.compositor.x)
        look = self.window.look(self.shot())
        self.say(f"native (Xwayland on {self.compositor.xwayland} unused); surface "
                 f"{size_text(look.surface)} logical, client area {size_text(look.client)} "
                 f"logical from device pixel %d,%d; strip: {look.strip}"
                 % self.window.point(look.client, 0, 0))
        found = self.window.check_label(look, sharp=float(self.scale).is_integer())
        self.say(f"\"Detener\": median stroke edge {found.median} device pixels ({found.narrow} % "
                 f"of {found.edges} edges at most 1), darkest grey {found.darkest}")
        self.window.check_buttons()
        self.say("a click on each of the three buttons did what it does")

    def sync_pointer(self):
        """Moves the pointer within the window, each time to another point, and waits for the
        clock to hear of it: the compositor handles its input in order, so it has then handled
        every key and click before, and sent the clock what they asked."""
        self.nudge = self.nudge % 2 + 1
        self.window.point_at(*self.window.point(self.window.client, 20 + self.nudge, 20))

    def request(self, name, ask):
        """Asks the compositor for something for the window (ask()), and waits until it has
        handled the request, then until the window is as it was; every configure answered at
        once. Gives the look at it after."""
        since = self.window.configure_count()
        ask()
        self.sync_pointer()
        look = self.window.after_request(name, since, self.shot(f"-{name}"))
        timing = self.window.check_answers(since)
        self.say(f"{name}: asked {self.window.asked_since(since)}; the window is "
                 f"{size_text(look.surface)}, client area {size_text(look.client)}; strip: "
                 f"{look.strip}; the slowest answer committed after {timing.commit:.1f} ms, "
                 f"{timing.clock:.1f} ms of them the clock's")
        return look

    def close(self, look):
        self.window.close_by_box(look)
        self.say("the close box ended the clock with status 0")

    def qt_scaled(self):
        """In the same compositor, the clock with QT_SCALE_FACTOR=1.5."""
        look = qt_scaled_run(self.session, self.desktop, self.args.program, self.layout,
                             os.path.join(self.args.shots, f"tirvalend-{self.name}-qt1.5.png"),
                             env=self.xwayland_environment(), window=self.window_class)
        print(f"QT_SCALE_FACTOR=1.5: surface {size_text(look.surface)}, client area "
              f"{size_text(look.client)} logical; strip: {look.strip}; each button took its "
              "click; the close box ended the clock with status 0")


class KWinWindow(NativeWindow):
    """The clock's window where kwin's scripts put it."""

    def origin(self):
        view = self.compositor.view(self.clock.process.popen.pid)
        return view and view["surface"]


def view_text(view):
    frame = "x".join(str(round_half_up(length)) for length in view["frame"][2:])
    return f"noBorder={view['noBorder']} fullScreen={view['fullScreen']} {frame}"


class KWinRun(NativeRun):
    """The clock natively on kwin at a scale."""

    def view(self):
        self.clock.process.check_running()
        return self.compositor.view(self.clock.process.popen.pid)

    def check_view(self):
        """kwin has the window under the clock's app id, in a frame as large as its surface,
        which leaves no room for a title bar of kwin's."""
        view = poll(self.view, SECONDS, f"kwin has no window of app id {self.args.app_id}")
        if view["resourceClass"] != self.args.app_id:
            raise Failure(f"kwin has the window under {view['resourceClass']}, not "
                          f"{self.args.app_id}")
        frame = tuple(round_half_up(length) for length in view["frame"][2:])
        surface = tuple(round_half_up(length)
                        for length in self.clock.protocol().window().surface_size())
        if frame != surface:
            raise Failure(f"kwin decorates the window: {view_text(view)}, the surface "
                          "%dx%d" % surface)
        self.say(f"kwin has the window as {view_text(view)}")

    def settled_view(self):
        view = self.view()
        return view if view and not view["fullScreen"] else None

    def ask(self, code):
        """Runs a request's script. kwin asks the window for a new state or size once its event
        loop comes round: a second script's round trip, then the pointer (request), bring
        anything it asked into the clock's dump."""
        pid = self.clock.process.popen.pid
        self.compositor.script(pid, code)
        self.compositor.script(pid, "")

    def kwin_request(self, name, code):
        look = self.request(name, lambda: self.ask(code))
        try:
            view = poll(self.settled_view, SECONDS, "")
        except Failure:
            raise Failure(f"after {name} kwin has the window as {view_text(self.view())}") from None
        self.say(f"{name}: kwin has the window as {view_text(view)}")
        return look, view

    def play(self):
        self.check_view()
        self.check_window()
        for name, code in REQUESTS:
            look, view = self.kwin_request(name, code)
        # request() has found the clock drawn where kwin has it; the clicks land there.
        place = tuple(round_half_up(length) for length in view["frame"][:2])
        if place != PLACE:
            raise Failure("asked to place it at %d,%d, kwin has it at %d,%d" % (*PLACE, *place))
        self.window.check_buttons()
        self.say("placed at %d,%d and drawn there; each button took its click" % PLACE)
        self.close(look)


def natively(args, layout, scale):
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, XwaylandKWin, scale))
        if scale == SCALES[0]:
            version = run_to_end(session, "kwin-version", [desktop.compositor.program, "--version"],
                                 SECONDS)[1]
            print(f"kwin: {version.strip()}")
        run = KWinRun(session, args, layout, desktop, KWinWindow)
        run.play()
        if scale == 1:
            run.qt_scaled()


def play(args):
    missing = XwaylandKWin.missing()
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
    for scale in SCALES:
        natively(args, layout, scale)
    return ("kwin_wayland at scales 1, 2 and 1.5: native, close box only, size held, buttons "
            "clicked, closed with status 0; also with QT_SCALE_FACTOR=1.5")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "app_id", "printlayout")))
