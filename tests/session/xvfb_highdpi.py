#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock on a real X server scaled by two, as a desktop set to 200 % runs it: the
client area is twice the size in screen pixels, and the background is the sharp picture, pixel
for pixel, with its dial outlines two pixels wide.

Usage: xvfb_highdpi.py PROGRAM SHARP_BACKGROUND [SCREENSHOT_DIR]"""

import os

import picture
from clock import Clock
from desktops import X11Desktop
from geometry import Rect
from harness import Failure, Session, arguments, main

SIZE = (958, 562)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def expect_row(clock, shot, y, expected, columns):
    """The colours of a screenshot along a row of the client area, at the columns given."""
    got = [clock.pixel(shot, x, y) for x in columns]
    if got != expected:
        raise Failure(f"at y={y}, x={columns}: {got}, not {expected}")


def check_outlines(clock, shot):
    """Case, two outline pixels, dial: across the left dial's left edge and the right one's
    right."""
    wood_left, wood_right = clock.pixel(shot, 39, 300), clock.pixel(shot, 906, 300)
    for wood in (wood_left, wood_right):
        if wood in (BLACK, WHITE):
            raise Failure(f"no case beside a dial: {wood}")
    expect_row(clock, shot, 300, [wood_left, BLACK, BLACK, WHITE], [39, 40, 41, 42])
    expect_row(clock, shot, 300, [WHITE, BLACK, BLACK, wood_right], [903, 904, 905, 906])


def play(args):
    with Session() as session:
        desktop = session.enter(X11Desktop(session, size="1280x1024x24"))
        clock = session.enter(Clock(session, desktop, [args.program],
                                    env={"QT_QPA_PLATFORM": "xcb", "QT_SCALE_FACTOR": "2"}))
        clock.check_client_size(SIZE)
        shot = clock.x.screenshot(save_as=os.path.join(args.shots, "tirvalend-2x.png"))
        check_outlines(clock, shot)
        # Above the buttons only the background shows: it must be the 2x picture itself, not
        # the 1x one enlarged.
        above_buttons = Rect(0, 0, SIZE[0], 46)
        if clock.digest(shot, above_buttons) != picture.digest(args.sharp, *above_buttons.region()):
            raise Failure("the background is not the sharp picture")
        clock.close_cleanly()
    return "958x562 client area at scale 2, sharp background with 2-pixel outlines, status 0"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "sharp")))
