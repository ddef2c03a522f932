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

from clock import Layout
from desktops import Sway, WaylandDesktop, Weston
from harness import Failure, Process, Session, Setup, Skip, arguments, main, poll
from wayland import ProtocolLog

ROUNDS = 30
COMPOSITORS = (Sway, Weston)
# How long the clock may take to show its window, and to end once its close box is clicked.
SHOW_SECONDS, END_SECONDS = 20, 10
# How long a move of the pointer over the clock's window may take to reach it.
HEAR_SECONDS = 5


class NativeClock(Setup):
    """The built clock on a Wayland desktop (desktops.WaylandDesktop), natively, as a session
    starts it, its protocol dump (WAYLAND_DEBUG) in its log; up once it has attached a frame to
    its window. Gives itself, with the real pointer as the clock hears it."""

    def __init__(self, session, desktop, program, name):
        self.session, self.desktop, self.program, self.name = session, desktop, program, name

    def setup(self, stack):
        env = {**self.desktop.compositor.client_environment(), "WAYLAND_DEBUG": "client"}
        self.process = stack.enter_context(Process(
            self.session, self.name, [self.program], env=env,
            unset=("QT_QPA_PLATFORM", "DISPLAY")))
        poll(self.shown, SHOW_SECONDS, "the clock showed no native window")
        return self

    def protocol(self):
        return ProtocolLog.read(self.process.log)

    def shown(self):
        self.process.check_running()
        window = self.protocol().window()
        return window is not None and bool(window.buffers())

    def hear_pointer_at(self, x, y, near=None):
        """Moves the real pointer to a point of the output, in logical pixels, and gives where
        the clock then heard it on its surface, surface-local; None if it heard nothing of it
        within HEAR_SECONDS. The compositor tells the clock of the pointer as it moves onto or
        over its window, and of a window that comes to be under the pointer. Given near, the
        surface-local point where the move should be heard, what the clock hears elsewhere is
        passed over: weston may tell the pointer's last place again after the move."""
        before = len(self.protocol().pointer_events())
        self.desktop.x.move_pointer(*self.desktop.device(x, y))

        def heard():
            self.process.check_running()
            for event in self.protocol().pointer_events()[before:]:
                if near is None or max(abs(event.x - near[0]), abs(event.y - near[1])) <= 1:
                    return event
            return None

        try:
            event = poll(heard, HEAR_SECONDS, "")
        except Failure:
            self.process.check_running()
            return None
        return event.x, event.y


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
