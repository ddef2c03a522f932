#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The clock takes no command line: started with Qt's own options, which would rename, mirror
and restyle a Qt window and make it read a style sheet, it shows the very window it shows
without them.

Usage: xvfb_nocmdline.py PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from clock import Clock, Layout
from desktops import X11Desktop
from geometry import Rect
from harness import Failure, Session, arguments, main


def client_area_of(session, desktop, layout, shot, argv, name):
    """A checksum of the whole client area of the clock started with the command line given,
    closed after with status 0."""
    with Clock(session, desktop, argv, env={"QT_QPA_PLATFORM": "xcb"}, name=name) as clock:
        shown = clock.digest(clock.x.screenshot(save_as=shot), Rect(0, 0, *layout.client_size))
        clock.close_cleanly()
    return shown


def play(args):
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        plain = client_area_of(session, desktop, layout,
                               os.path.join(args.shots, "nocmdline-plain.png"), [args.program],
                               "app-plain")
        with open(session.path("red.qss"), "w") as sheet:
            sheet.write("* { background: red; color: yellow; }\n")
        # The clock is found by its caption, so a renamed window fails there already.
        options = ["-qwindowtitle", "Renamed", "-reverse", "-style", "windows",
                   "-stylesheet", session.path("red.qss"), "-platform", "offscreen"]
        with_options = client_area_of(session, desktop, layout,
                                      os.path.join(args.shots, "nocmdline-options.png"),
                                      [args.program, *options], "app-options")
        if with_options != plain:
            raise Failure("Qt's options changed the window")
    return "with -qwindowtitle, -reverse, -style, -stylesheet and -platform the window is unchanged"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout")))
