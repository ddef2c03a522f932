#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock under a full X11 window manager that honours the window's hints, started as
a desktop session starts programs (no QT_QPA_PLATFORM): the window manager allows neither
maximising nor minimising nor resizing, and after maximise, resize and full-screen requests the
window still has its one size; the close box ends it with status 0.

Usage: wm_session.py PROGRAM xfwm4|metacity PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from Xlib import Xutil

from clock import Clock, Layout
from desktops import WINDOW_MANAGERS, X11Desktop
from harness import Failure, Session, arguments, main
from x11 import StateLog

# Motif's hints: functions and decorations given (flags); close (32) among the functions, and
# neither all (1), minimise (8) nor maximise (16); no decoration that is all (1), minimise (32)
# or maximise (64).
MOTIF_GIVEN, MOTIF_CLOSE = 3, 32
MOTIF_OTHER_FUNCTIONS, MOTIF_OTHER_DECORATIONS = 1 | 8 | 16, 1 | 32 | 64
REFUSED_ACTIONS = ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "MINIMIZE", "RESIZE")


def check_size_hints(window, width, height):
    """The hints by which X11 window managers draw the title bar and size the window: Motif
    functions and decorations with close but neither minimise nor maximise (nor "all"), and
    equal minimum and maximum sizes."""
    motif = window.cardinals("_MOTIF_WM_HINTS")
    flags, functions, decorations = (motif + [0, 0, 0])[:3]
    if (not flags & MOTIF_GIVEN or not functions & MOTIF_CLOSE
            or functions & MOTIF_OTHER_FUNCTIONS or decorations & MOTIF_OTHER_DECORATIONS):
        raise Failure(f"Motif hints offer more than close: {motif}")
    hints = window.normal_hints()
    sizes = {(hints.min_width, hints.min_height), (hints.max_width, hints.max_height)}
    if not (hints.flags & Xutil.PMinSize and hints.flags & Xutil.PMaxSize
            and sizes == {(width, height)}):
        raise Failure(f"size hints are not fixed at {width}x{height}: {hints}")


def check_allowed_actions(window, wm):
    actions = window.atoms("_NET_WM_ALLOWED_ACTIONS")
    print(f"allowed actions: {', '.join(actions)}")
    if "_NET_WM_ACTION_CLOSE" not in actions:
        raise Failure(f"{wm} does not allow closing")
    for action in REFUSED_ACTIONS:
        if f"_NET_WM_ACTION_{action}" in actions:
            raise Failure(f"{wm} allows {action}")


def check_maximise_and_resize(clock, states, wm, size):
    """Asks for the window maximised, then at 640x400, then above the others: a window manager
    handles requests in order, so once the window is above, it has dealt with the others."""
    x, window = clock.x, clock.window
    x.request_state(window, "add", "maximized_vert", "maximized_horz")
    x.request_size(window, 640, 400)
    x.request_state(window, "add", "above")
    x.wait(lambda: "ABOVE" in window.states(), 10, f"{wm} never handled the requests")
    if states.ever("MAXIMIZED"):
        raise Failure(f"{wm} maximised the window")
    clock.check_client_size(size, "after maximise and resize requests the ")
    print(f"maximise and resize requests: refused by {wm}, still {clock.client().size_text()}")


def check_full_screen(clock, states, wm, size):
    """Asks for the window full screen, then no longer above: it must end with neither, at its
    own size, whether the window manager refused the request or the clock handed it back."""
    x, window = clock.x, clock.window
    x.request_state(window, "add", "fullscreen")
    x.request_state(window, "remove", "above")
    x.wait(lambda: not window.states() & {"ABOVE", "FULLSCREEN"} and clock.client_size_is(size),
           10, lambda: f"after a full-screen request the window is {clock.client().size_text()},"
           f" state: {sorted(window.states())}")
    verdict = f"refused by {wm}"
    if states.ever("FULLSCREEN"):
        verdict = f"granted by {wm}, handed back by the clock"
    print(f"full-screen request: {verdict}, still {clock.client().size_text()}")


def play(args):
    if args.wm not in WINDOW_MANAGERS:
        raise Failure(f"unknown window manager {args.wm}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session, WINDOW_MANAGERS[args.wm]))
        clock = session.enter(Clock(session, desktop, [args.program], seconds=10,
                                    unset=("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")))
        print(f"platform: xcb on {desktop.display} (window manager: {desktop.wm.title})")
        clock.check_client_size(layout.client_size)
        check_size_hints(clock.window, *layout.client_size)
        check_allowed_actions(clock.window, args.wm)
        states = StateLog(clock.x, clock.window)
        check_maximise_and_resize(clock, states, args.wm, layout.client_size)
        check_full_screen(clock, states, args.wm, layout.client_size)
        clock.x.screenshot(save_as=os.path.join(args.shots, f"tirvalend-{args.wm}.png"))
        clock.close_cleanly()
    return f"{args.wm} allows close, not maximise, minimise or resize; the size holds; status 0"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "wm", "printlayout")))
