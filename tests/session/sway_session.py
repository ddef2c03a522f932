#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock on sway, a tiling Wayland compositor, run as a window of the test's own Xvfb
(wlroots' X11 backend) with Xwayland beside it, at output scales 1, 2 and 1.5, the clock
started as a session starts it (WAYLAND_DISPLAY and DISPLAY set, no QT_QPA_PLATFORM). At each
scale it must come up natively and floating, with no title bar of sway's, with its client area
of 479x281 logical pixels under its own title strip, which holds one control, the close box, at
its right end; "Detener" sharp at 1 and 2; every button takes a click where it is drawn; sway's
full-screen, resize and tiling requests (its IPC) leave its size and its strip as they were,
each configure answered by an acknowledgement and a commit within 300 ms, and floated again it
is as it was at first; the close box ends it with status 0. The buttons also take their clicks
with QT_SCALE_FACTOR=1.5. Screenshots are left in SCREENSHOT_DIR.

Where sway shows the window its tree says (swaymsg); when it shows its latest layout, its debug
log; what the clock was asked and answered, its protocol dump.

Usage: sway_session.py PROGRAM APP_ID PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from clock import Layout, NativeClock
from desktops import WaylandDesktop, XwaylandSway
from harness import Failure, Session, Skip, arguments, main, poll, run_to_end
from nativewindow import NativeWindow, check_no_x11_window, qt_scaled_run, size_text

SCALES = (1, 2, 1.5)
SECONDS = 10
# sway's requests, by name, as its IPC takes them for the clock's window, and whether sway may
# keep the states it gave: tiled, the window keeps its size and strip, but sway's tiled states
# stay, as no window can ask to float. Floated again, it has the states it had at first.
REQUESTS = (("fullscreen", "fullscreen enable", False),
            ("resize", "resize set 700 500", False),
            ("tiling", "floating disable", True),
            ("floating", "floating enable", False))


class SwayWindow(NativeWindow):
    """The clock's window where sway's tree puts it, looked at once sway shows its latest
    layout."""

    def applied(self):
        return self.compositor.layout_applied()


def view_state(view):
    """The view's type (floating_con or con), its full-screen mode, its border and its size, its
    place left out, as sway has it."""
    return (f"{view['type']} fullscreen={view['fullscreen_mode']} border={view['border']} "
            f"{view['rect']['width']}x{view['rect']['height']}")


class NativeRun:
    """The clock natively on sway at a scale, with Xwayland beside it as in a session."""

    def __init__(self, session, args, layout, scale):
        self.session, self.args, self.layout, self.scale = session, args, layout, scale
        self.desktop = session.enter(WaylandDesktop(session, XwaylandSway, scale))
        self.sway = self.desktop.compositor
        # The pointer waits in a corner, outside the window it is to move onto.
        self.desktop.x.move_pointer(0, 0)
        self.clock = session.enter(NativeClock(session, self.desktop, args.program,
                                               f"clock-{scale}",
                                               env={"DISPLAY": self.sway.xwayland}))
        self.window = SwayWindow(self.desktop, self.clock, layout)
        self.slowest = 0

    def say(self, text):
        print(f"scale {self.scale}: {text}")

    def shot(self, suffix=""):
        return os.path.join(self.args.shots, f"tirvalend-sway-{self.scale}{suffix}.png")

    def view(self):
        self.clock.process.check_running()
        return self.sway.view(self.clock.process.popen.pid)

    def view_not_full_screen(self):
        view = self.view()
        return view if view and view["fullscreen_mode"] == 0 else None

    def check_view(self):
        """Native through xdg-shell, under its app id, floating, with nothing of sway's drawn
        around it: csd as a rule; under a slow build sway 1.10 was seen to report none at 150 %,
        drawing nothing around the window either way, which the pictures check as well."""
        view = poll(self.view, SECONDS, f"sway shows no window of app id {self.args.app_id}")
        if view["app_id"] != self.args.app_id or view["shell"] != "xdg_shell":
            raise Failure(f"sway shows the window through {view['shell']} with app id "
                          f"{view['app_id']}")
        if view["type"] != "floating_con":
            raise Failure(f"sway did not float the window: it is a {view['type']}")
        if view["border"] not in ("csd", "none"):
            raise Failure(f"sway draws a title bar or border ({view['border']}) around the clock")
        self.say(f"sway shows {view_state(view)} through {view['shell']}")

    def check_window(self):
        """Native (no X11 window beside it), its client area and strip, "Detener" sharp at a
        whole scale, and every button taking its click."""
        check_no_x11_window(self.sway.x)
        look = self.window.look(self.shot())
        self.say(f"native (Xwayland on {self.sway.xwayland} unused); surface "
                 f"{size_text(look.surface)} logical, client area {size_text(look.client)} "
                 f"logical; strip: {look.strip}")
        sharp = float(self.scale).is_integer()
        found = self.window.check_label(look, sharp=sharp)
        self.say(f"\"Detener\": median stroke edge {found.median} device pixels ({found.narrow} % "
                 f"of {found.edges} edges at most 1), darkest grey {found.darkest}")
        self.window.check_buttons()
        self.say("a click on each of the three buttons did what it does")

    def request(self, name, command, any_states):
        """Asks sway something for the clock's window, waits until sway has asked the clock, and
        then until the window is as it was, and sway no longer shows it full screen; every
        configure answered at once."""
        since = self.window.configure_count()
        answers = self.sway.ask(f'[app_id="{self.args.app_id}"] {command}')
        if not all(answer.get("success") for answer in answers):
            raise Failure(f"sway refused {command}: {answers}")
        poll(lambda: self.window.configure_count() > since, SECONDS,
             f"sway never asked the clock after: {command}")
        look = self.window.after_request(name, since, self.shot(f"-{name}"), any_states)
        view = poll(self.view_not_full_screen, SECONDS,
                    f"after {name} sway still shows the window full screen")
        self.say(f"{name}: asked {self.window.asked_since(since)}; the window is "
                 f"{size_text(look.surface)}, client area {size_text(look.client)}; strip: "
                 f"{look.strip}; sway shows {view_state(view)}")
        timing = self.window.check_answers(since)
        self.slowest = max(self.slowest, timing.commit)
        self.say(f"{name}: the slowest answer to its configures took {timing.commit:.1f} ms, "
                 f"the clock's part {timing.clock:.1f} ms; sway's transactions timed out so "
                 f"far: {self.sway.timed_out_transactions()}")
        return view, look

    def play(self):
        self.check_view()
        self.check_window()
        for name, command, any_states in REQUESTS:
            view, look = self.request(name, command, any_states)
        if view["type"] != "floating_con":
            raise Failure(f"floated again, sway shows {view_state(view)}")
        self.window.close_by_box(look)
        self.say("the close box ended the clock with status 0")
        self.say(f"the slowest answer to a configure of sway's requests, from the configure to "
                 f"the commit: {self.slowest:.1f} ms")


def natively(args, layout, scale):
    with Session() as session:
        run = NativeRun(session, args, layout, scale)
        run.play()
        if scale == 1:
            look = qt_scaled_run(session, run.desktop, args.program, layout,
                                 os.path.join(args.shots, "tirvalend-sway-qt1.5.png"),
                                 env={"DISPLAY": run.sway.xwayland}, window=SwayWindow)
            print(f"QT_SCALE_FACTOR=1.5: surface {size_text(look.surface)}, client area "
                  f"{size_text(look.client)} logical; strip: {look.strip}; each button took its "
                  "click; the close box ended the clock with status 0")


def play(args):
    missing = XwaylandSway.missing()
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        print(f"sway: {run_to_end(session, 'sway-version', ['sway', '--version'], 10)[1].strip()}")
    for scale in SCALES:
        natively(args, layout, scale)
    return ("sway at scales 1, 2 and 1.5: native, floating, close box only, size held, floating "
            "again after tiling, buttons clicked, closed with status 0; also with "
            "QT_SCALE_FACTOR=1.5")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "app_id", "printlayout")))
