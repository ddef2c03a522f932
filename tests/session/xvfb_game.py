#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock in a real X server, used as a person would: it shows its window, a real click
on the left "Cambio" starts the right clock, and the close box ends it with status 0.

Usage: xvfb_game.py PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from clock import Clock, Layout
from desktops import X11Desktop
from harness import Failure, Session, arguments, main

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def check_dial(clock, layout, shot):
    """The left dial is white below its fields, with a black outline on its left."""
    dial = layout["left_dial"]
    if clock.pixel(shot, dial.left + dial.width // 2, dial.top + dial.height - 10) != WHITE:
        raise Failure("no white dial")
    if clock.pixel(shot, dial.left - 1, dial.top + dial.height // 2) != BLACK:
        raise Failure("no dial outline")


def play(args):
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        clock = session.enter(Clock(session, desktop, [args.program],
                                    env={"QT_QPA_PLATFORM": "xcb"}))
        clock.check_client_size(layout.client_size)

        start = clock.x.screenshot(save_as=os.path.join(args.shots, "tirvalend-start.png"))
        check_dial(clock, layout, start)
        left, right = layout["left_fields"], layout["right_fields"]
        start_left, shown = clock.digest(start, left), clock.digest(start, right)

        clock.click(layout[layout.left_switch])
        # A tick is due every second: each look waits for the next one, for at most 3 s.
        for run in (1, 2):
            shot, shown = clock.await_change(right, shown, 3, "the right clock stayed as it was")
            shot.save(os.path.join(args.shots, f"tirvalend-running-{run}.png"))
            if clock.digest(shot, left) != start_left:
                raise Failure(f"the left clock moved (running-{run})")

        clock.close_cleanly()
    return "window shown, right clock counting after a real click, closed with status 0"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout")))
