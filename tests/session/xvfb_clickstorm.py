#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock in a real X server under a storm of real clicks on its three buttons. After
it, at most one side moves and it is the side the last click chose, every field holds a text the
clock can write, a further click still starts and stops sides, and the close box ends the
program with status 0. The screenshots cannot read the fields, so their texts are read as a
screen reader reads them, over the accessibility bus (AT-SPI, in this process).

Usage: xvfb_clickstorm.py PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]"""

import os
import random
import re
import time

from accessibility import AccessibilityBus, Atspi, Reader, private_home
from clock import Clock, Layout
from desktops import X11Desktop
from harness import Failure, Session, arguments, main

CLICKS = 300
# The storm's pace, a click every so many milliseconds, kept by the X server itself: the storm
# lasts a few ticks, so that clicks and ticks meet.
CLICK_MS = 10
# The storm is the same from run to run.
SEED = 20261212
# A running side ticks every second: each wait for a tick takes at most this long.
TICK_SECONDS = 3
# How long nothing may move after "Detener": longer than a tick.
STILL_SECONDS = 1.5
# A side shows either what it starts with or what a tick writes: " 0" hours, minutes and
# seconds from " 0" to " 59", without leading zeros.
WRITTEN = r" (0|[1-9]|[1-5][0-9])"
WELL_FORMED = re.compile(rf"\|\|5\|\||\| 0\|{WRITTEN}\|{WRITTEN}\|")


def field_texts(program):
    """The field texts of a program on the accessibility bus, between bars,
    |hours|minutes|seconds|, of the left side and of the right side, the fields told apart by
    where they are in the window."""
    window = program.get_child_at_index(0)
    fields = []
    for index in range(window.get_child_count()):
        child = window.get_child_at_index(index)
        if child.get_role() == Atspi.Role.TEXT:
            fields.append((child.get_extents(Atspi.CoordType.WINDOW).x,
                           Atspi.Text.get_text(child, 0, -1)))
    if len(fields) != 6:
        raise Failure(f"the window has {len(fields)} text fields, not 6")
    texts = [text for _, text in sorted(fields)]
    return "|%s|%s|%s|" % tuple(texts[:3]), "|%s|%s|%s|" % tuple(texts[3:])


def check_fields(reading, when):
    for side, texts in zip(("left", "right"), reading):
        if not WELL_FORMED.fullmatch(texts):
            raise Failure(f"{side} fields {texts} {when}")


def changed_sides(before, after):
    """Which sides changed, none, left, right or both, from each side's (left, right) look
    before and after."""
    left, right = before[0] != after[0], before[1] != after[1]
    return {(False, False): "none", (True, False): "left", (False, True): "right",
            (True, True): "both"}[left, right]


def await_ticks(clock, program, reading, count):
    """Waits for count changes of the field texts from a reading, each within a tick, woken by
    the window's drawing; gives the last reading."""
    for tick in range(count):
        seen = {}

        def changed():
            seen["now"] = field_texts(program)
            return seen["now"] != reading

        clock.x.wait(changed, TICK_SECONDS, f"no side moved for {TICK_SECONDS} s "
                     f"(tick {tick + 1} of {count}): {reading}", idle=clock.process.check_running)
        reading = seen["now"]
    return reading


def hold_still(clock, program, reading, seconds, why):
    """Fails if the field texts change from a reading within seconds, read again whenever the
    window draws anything."""
    began = time.monotonic()

    def over():
        now = field_texts(program)
        if now != reading:
            raise Failure(f"a side moved {why}: {reading} {now}")
        return time.monotonic() - began >= seconds

    clock.x.wait(over, seconds + 2, f"the fields could not be read for {seconds} s {why}",
                 idle=clock.process.check_running)


def play(args):
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        x = desktop.x
        bus = session.enter(AccessibilityBus(session, {**private_home(session),
                                                       "DISPLAY": desktop.display}))
        reader = session.enter(Reader(bus))
        # Qt joins the accessibility bus when a screen reader runs, or always when told to.
        clock = session.enter(Clock(session, desktop, [args.program], env={
            **bus.env, "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}))
        program = reader.wait(lambda: reader.application(clock.process.popen.pid), 10,
                              "the clock did not show up on the accessibility bus",
                              idle=clock.process.check_running)
        check_fields(field_texts(program), "at start")

        # The side each button sets running (none for "Detener"): the left "Cambio" hands the
        # move to the right side.
        runs_after = {layout.left_switch: "right", layout.right_switch: "left",
                      layout.stop_button: "none"}
        # The storm ends on both "Cambio" buttons, so that the side the one but last click
        # started must have stopped.
        chooser = random.Random(SEED)
        names = (layout.right_switch, layout.left_switch, layout.stop_button)
        presses = [chooser.choice(names) for _ in range(CLICKS - 2)]
        presses += [layout.left_switch, layout.right_switch]
        points = {name: clock.on_screen(layout[name]).middle() for name in names}
        began = time.monotonic()
        for name in presses:
            x.click(*points[name], delay=CLICK_MS)
        print(f"{CLICKS} clicks in {(time.monotonic() - began) * 1000:.0f} ms, the last on "
              f"{presses[-1]}")
        # The clock answers this once it has handled every click before it.
        x.ping(clock.window, 30, idle=clock.process.check_running)

        expected = runs_after[presses[-1]]
        before = field_texts(program)
        shot_before = x.screenshot(save_as=os.path.join(args.shots, "clickstorm-after-1.png"))
        check_fields(before, "after the storm")
        # Two ticks of the side that runs, in which the other may not move.
        after = await_ticks(clock, program, before, 2)
        shot_after = x.screenshot(save_as=os.path.join(args.shots, "clickstorm-after-2.png"))
        check_fields(after, "two ticks after the storm")
        moved = changed_sides(before, after)
        if moved != expected:
            raise Failure(f"after the storm {moved} moved, not {expected}: {before} {after}")
        fields = (layout["left_fields"], layout["right_fields"])
        moved = changed_sides([clock.digest(shot_before, rect) for rect in fields],
                              [clock.digest(shot_after, rect) for rect in fields])
        if moved != expected:
            raise Failure(f"on screen {moved} moved after the storm, not {expected}")

        # Still answering: "Detener" stops everything, then the left "Cambio" starts the right
        # side.
        clock.click(layout[layout.stop_button])
        x.ping(clock.window, 10, idle=clock.process.check_running)
        stopped = field_texts(program)
        hold_still(clock, program, stopped, STILL_SECONDS, "after Detener")
        clock.click(layout[layout.left_switch])
        x.ping(clock.window, 10, idle=clock.process.check_running)
        running = await_ticks(clock, program, stopped, 2)
        check_fields(running, "after a further click")
        if changed_sides(stopped, running) != "right":
            raise Failure(f"the right side did not start after the storm: {stopped} {running}")

        clock.close_cleanly()
    return (f"{CLICKS} clicks, then only {expected} moved, fields well formed, still answering, "
            "closed with status 0")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout")))
