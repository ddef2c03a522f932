#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X server's own screen saver through a game, its timeout set to 2 s: with the clock open
and stopped it comes on; while a clock runs it does not, however long nobody touches anything;
after "Detener", and after the program is killed with a clock running, it comes on again. The
clock has no session or system bus here, as on a plain X server: it says so once, and plays.

Usage: xvfb_screensaver.py PROGRAM PRINTLAYOUT"""

from Xlib import X
from Xlib.ext import screensaver

from clock import Clock, Layout
from desktops import X11Desktop
from harness import Failure, Session, arguments, main

# Seconds without input before the server's screen saver comes on.
SAVER_TIMEOUT = 2


class ScreenSaver:
    """The X server's screen saver as its extension tells it: each time it comes on or goes off
    (its notify events), and how long the server has had no input."""

    def __init__(self, x):
        self.x, self.on = x, False
        # python-xlib hands out its own copy of the extension's event class: known by its code.
        self.notify = x.display.query_extension("MIT-SCREEN-SAVER").first_event
        x.display.set_screen_saver(SAVER_TIMEOUT, 0, X.DefaultBlanking, X.DefaultExposures)
        x.root.screensaver_select_input(screensaver.NotifyMask)
        x.display.sync()
        x.listeners.append(self.heard)

    def heard(self, event):
        if event.type == self.notify:
            self.on = event.state == screensaver.StateOn

    def idle_ms(self):
        return self.x.root.screensaver_query_info().idle

    def await_on(self, when):
        self.x.wait(lambda: self.on, 3 * SAVER_TIMEOUT, f"the screen saver stayed off {when}")

    def check_stays_off(self, when):
        """Waits for the press just made to turn the saver off, then until the server has had
        no input for three times the timeout, and fails if the saver came on meanwhile."""
        self.x.wait(lambda: not self.on, SAVER_TIMEOUT, "a press left the screen saver on")
        self.x.wait(lambda: self.on or self.idle_ms() > 3000 * SAVER_TIMEOUT,
                    3 * SAVER_TIMEOUT + 2, "the server never counted its idle time")
        if self.on:
            raise Failure(f"the screen saver came on {when}")


def check_said_once(clock):
    """With no bus at all the clock names what is missing in one line, whatever the moves."""
    lines = [line for line in clock.process.output().splitlines() if "bus" in line]
    if len(lines) != 1:
        raise Failure(f"the clock said {len(lines)} lines of a missing bus, not one: {lines}")


def play(args):
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        nowhere = "unix:path=" + session.path("no-bus")
        clock = session.enter(Clock(session, desktop, [args.program], env={
            "QT_QPA_PLATFORM": "xcb", "DBUS_SESSION_BUS_ADDRESS": nowhere,
            "DBUS_SYSTEM_BUS_ADDRESS": nowhere}))
        saver = ScreenSaver(desktop.x)
        saver.await_on("with the clock open and stopped")

        clock.click(layout[layout.left_switch])
        saver.check_stays_off("while the right clock ran")
        clock.click(layout[layout.right_switch])
        saver.check_stays_off("after a switch, while the left clock ran")
        clock.click(layout[layout.stop_button])
        saver.await_on('after "Detener"')

        clock.click(layout[layout.left_switch])
        saver.check_stays_off("while the right clock ran again")
        check_said_once(clock)
        clock.process.popen.kill()
        saver.await_on("after the clock was killed while running")
    return ("the X server's screen saver held off while a clock ran, back after Detener and "
            "after the clock was killed")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
