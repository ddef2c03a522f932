#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The close box of the title strip the clock draws on Wayland, clicked as a new player clicks
it: on sway and on weston, each at scale 1 as a window of the test's own Xvfb, the clock is
started as a Wayland session starts it (WAYLAND_DISPLAY set, no QT_QPA_PLATFORM, no DISPLAY),
its close box is clicked with the real pointer, and it must end with status 0; 30 times in a
row on each, a new clock each time. Qt 6.4's Wayland client aborted the program on some such
closes, when a frame that the box's press had asked for was answered as the window was
destroyed: the clock now ends at the close request itself.

Usage: close_box.py PROGRAM PRINTLAYOUT"""

import os
import signal
import time

from clock import Layout, NativeClock
from desktops import Sway, WaylandDesktop, Weston
from harness import Failure, Session, Skip, arguments, main

ROUNDS = 30
COMPOSITORS = (Sway, Weston)
# How long the clock may take to end once its close box is clicked.
END_SECONDS = 10


def close_box_middle(layout):
    """The middle of the close box on the window's surface, in logical pixels: the box is a
    square centred in the strip's height, as far from the frame's right side as from the
    strip's top."""
    left, strip, right, _ = layout.strip_margins
    surface_width = left + layout.client_size[0] + right
    return surface_width - right - strip / 2, strip / 2


def close_once(session, desktop, layout, program, name):
    """Starts a clock, clicks its close box with the real pointer once the clock hears the
    pointer over the box, and gives its exit status. Keeps the clock's log only if it did not
    end with status 0."""
    # The pointer waits in the output's corner, outside every window, so that it moves onto
    # the new clock's window.
    desktop.x.move_pointer(0, 0)
    with NativeClock(session, desktop, program, name) as clock:
        pid = clock.process.popen.pid
        left, top = desktop.compositor.window_origin(pid, clock.hear_pointer_at)
        box_x, box_y = close_box_middle(layout)
        # Heard there within a pixel: sway keeps a window's place in fractions of one.
        if clock.hear_pointer_at(left + box_x, top + box_y, near=(box_x, box_y)) is None:
            events = clock.protocol().pointer_events()
            last = f"{events[-1].x},{events[-1].y}" if events else "nowhere"
            raise Failure(f"{name}: the pointer sent to the close box, at {left + box_x},"
                          f"{top + box_y} of the output, was not heard there ({box_x},{box_y} "
                          f"on the surface) but last at {last}")
        desktop.x.click(*desktop.device(left + box_x, top + box_y))
        status = clock.process.wait(END_SECONDS, f"{name}: the clock did not end on its close box")
    if status == 0:
        os.remove(clock.process.log)
    return status


def ending(status):
    """How a program ended, from its exit status as Python gives it: a signal is negative."""
    if status < 0:
        return f"by signal {-status} ({signal.Signals(-status).name}, status {128 - status})"
    return f"with status {status}"


def close_rounds(args, compositor):
    """ROUNDS clocks on a compositor, each closed by its close box; fails at the first that
    does not end with status 0."""
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(WaylandDesktop(session, compositor))
        began = time.monotonic()
        for number in range(1, ROUNDS + 1):
            name = f"clock-{compositor.name}-{number}"
            status = close_once(session, desktop, layout, args.program, name)
            if status != 0:
                raise Failure(f"on {compositor.name}, close {number} of {ROUNDS} ended the clock "
                              f"{ending(status)} (its log: {name}.log)")
        print(f"{compositor.name}: {ROUNDS} closes by the close box, each with status 0, in "
              f"{time.monotonic() - began:.1f} s")


def play(args):
    missing = [program for compositor in COMPOSITORS for program in compositor.missing()]
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    for compositor in COMPOSITORS:
        close_rounds(args, compositor)
    names = " and ".join(compositor.name for compositor in COMPOSITORS)
    return f"on {names} at scale 1, {ROUNDS} clocks each ended by their close box with status 0"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
