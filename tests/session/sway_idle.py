#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""sway keeps the screen on for the clock: on sway, swayidle (the idle daemon sway's users run
to blank and lock the screen) with a timeout of 2 s, and the clock natively beside it, on a
session bus where nothing serves org.freedesktop.ScreenSaver, as in a sway session. Its timeout
runs out while the clock is open and stopped; the clock then takes logind's idle lock, and
swayidle holds its timeouts from the first move on, through switches, and gives them back after
"Detener" and after the clock is killed while running, when the timeout runs out again.

logind runs only as a system's own service, never in a test's session: here a stand-in
(logind_standin.py) serves, on a private system bus, what swayidle and the clock use of it, the
inhibitor locks and the BlockInhibited property announced on each change. swayidle, the clock,
the bus and sway are the real ones.

Usage: sway_idle.py PROGRAM PRINTLAYOUT"""

import os
import re
import shutil

from clock import Layout, NativeClock
from desktops import SessionBus, Sway, WaylandDesktop
from harness import Failure, Process, Session, Setup, Skip, arguments, main

STANDIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "logind_standin.py")
# swayidle's idle timeout, in seconds, and how long the test waits for anything to follow.
TIMEOUT, SECONDS = 2, 10
# What swayidle's timeout writes, and what it says (-d) as it holds its timeouts and gives them
# back.
IDLE = "^swayidle: idle now$"
HELD, GIVEN_BACK = "Disable idle timeouts$", "Enable idle timeouts$"
# What the stand-in says as the clock takes logind's idle lock and as the lock is let go.
TAKEN, RELEASED = r"^taken: idle \(block\) by Tirvalend;", r"^released: idle \(block\);"


class Logind(Setup):
    """The logind stand-in on a private system bus, serving; gives itself, with address (the
    bus's)."""

    def __init__(self, session):
        self.session = session

    def setup(self, stack):
        self.address = stack.enter_context(SessionBus(self.session, name="system-dbus"))
        self.process = stack.enter_context(Process(
            self.session, "logind-standin", ["/usr/bin/python3", STANDIN, self.address]))
        self.process.wait_for_line("^serving org.freedesktop.login1$", SECONDS,
                                   "the logind stand-in never served its name")
        return self

    def await_lines(self, pattern, count, when):
        self.process.wait_for_lines(pattern, count, SECONDS,
                                    f"{when} the logind stand-in did not write {pattern!r} "
                                    f"{count} times")

    def lines(self):
        """What it has said of the locks, in order: taken or released."""
        return re.findall(r"^(taken|released):", self.process.output(), re.MULTILINE)


class SwayIdle(Setup):
    """swayidle on a Wayland desktop, watching logind on the system bus given, telling what it
    does (-d), with one timeout of TIMEOUT seconds that writes its line on going idle."""

    def __init__(self, session, desktop, system_bus):
        self.session, self.desktop, self.system_bus = session, desktop, system_bus

    def setup(self, stack):
        env = {**self.desktop.compositor.client_environment(),
               "DBUS_SYSTEM_BUS_ADDRESS": self.system_bus}
        # From 1.9 on swayidle watches logind only when one of logind's events is asked for,
        # as a sway user's lock command is: without it, it reads no inhibitor at all.
        self.process = stack.enter_context(Process(self.session, "swayidle", [
            "swayidle", "-d", "timeout", str(TIMEOUT), "echo 'swayidle: idle now'",
            "lock", "true"], env=env))
        return self

    def await_lines(self, pattern, count, when):
        self.process.wait_for_lines(pattern, count, SECONDS,
                                    f"{when} swayidle did not write {pattern!r} {count} times")


def play(args):
    missing = Sway.missing() + [name for name in ("swayidle",) if not shutil.which(name)]
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(WaylandDesktop(session, Sway))
        logind = session.enter(Logind(session))
        # The session bus of a sway session, where nothing serves the screen saver's name.
        bus = session.enter(SessionBus(session))
        idle = session.enter(SwayIdle(session, desktop, logind.address))
        clock = session.enter(NativeClock(session, desktop, args.program, "clock", env={
            "DBUS_SESSION_BUS_ADDRESS": bus, "DBUS_SYSTEM_BUS_ADDRESS": logind.address}))
        idle.await_lines(IDLE, 1, "with the clock open and stopped,")

        clock.click(layout, layout[layout.left_switch])
        logind.await_lines(TAKEN, 1, "at the first move")
        # swayidle gives up its idle timer here: no timeout runs while it holds them.
        idle.await_lines(HELD, 1, "once the clock held the idle lock")
        clock.click(layout, layout[layout.right_switch])
        clock.click(layout, layout[layout.left_switch])
        clock.click(layout, layout[layout.stop_button])
        logind.await_lines(RELEASED, 1, 'after "Detener"')
        # Presses are handled in order: a switch that took or let go of the lock would show
        # before the release of "Detener".
        if logind.lines() != ["taken", "released"]:
            raise Failure(f"from the first move to \"Detener\" the lock was {logind.lines()}, "
                          "not taken once and released once")
        idle.await_lines(GIVEN_BACK, 2, 'after "Detener"')
        idle.await_lines(IDLE, 2, 'after "Detener"')

        clock.click(layout, layout[layout.left_switch])
        logind.await_lines(TAKEN, 2, "at a move after \"Detener\"")
        idle.await_lines(HELD, 2, "once the clock held the idle lock again")
        clock.process.popen.kill()
        logind.await_lines(RELEASED, 2, "after the clock was killed while running")
        idle.await_lines(GIVEN_BACK, 3, "after the clock was killed while running")
        idle.await_lines(IDLE, 3, "after the clock was killed while running")
    return (f"swayidle's {TIMEOUT} s timeout ran out with the clock stopped; held through a "
            'game from the first move to "Detener" (one lock through switches), and given back '
            "after it and after the clock was killed while running")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
