#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""KDE Plasma keeps the screen on for the clock: kwin_wayland, whose screen locker serves
org.freedesktop.ScreenSaver on its session bus, with the clock natively on it. At the first move
the clock asks kwin to inhibit the idle and kwin grants it a cookie; switches ask nothing more;
"Detener" gives that cookie back; a move after that asks again, and when the
clock is killed while running its name leaves the bus, which is how kwin's locker learns that
an inhibition's holder is gone.

kwin's locker acts on an inhibition only at its idle timeout, which its settings count in whole
minutes (one at least): the test watches the calls and kwin's answers on the bus, through a bus
monitor, rather than waiting out minutes of idle for each state.

Usage: kwin_inhibit.py PROGRAM PRINTLAYOUT"""

from busmonitor import BusMonitor
from clock import Layout, NativeClock
from desktops import KWin, WaylandDesktop
from harness import Failure, Session, Skip, arguments, main, poll

SCREENSAVER = "org.freedesktop.ScreenSaver"
SECONDS = 10


def check_granted(answer, when):
    """The cookie kwin granted in its answer to Inhibit, or a failure that says what it
    answered."""
    if answer.kind != "return" or len(answer.body) != 1:
        raise Failure(f"{when} kwin answered Inhibit {answer.kind} {answer.error_name} "
                      f"{answer.body}")
    return answer.body[0]


def await_inhibited(monitor, count, when):
    call, answer = monitor.await_answered_calls(
        SCREENSAVER, "Inhibit", count, SECONDS, f"{when} no Inhibit of kwin's was answered")[-1]
    return call, check_granted(answer, when)


def play(args):
    if KWin.missing():
        raise Skip(f"not installed: {', '.join(KWin.missing())}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(WaylandDesktop(session, KWin))
        bus = desktop.compositor.bus
        monitor = session.enter(BusMonitor(bus))
        clock = session.enter(NativeClock(session, desktop, args.program, "clock", env={
            "DBUS_SESSION_BUS_ADDRESS": bus}))
        if monitor.calls(SCREENSAVER, "Inhibit"):
            raise Failure("the clock asked kwin to inhibit the idle before any move")

        clock.click(layout, layout[layout.left_switch])
        _, cookie = await_inhibited(monitor, 1, "at the first move")
        clock.click(layout, layout[layout.right_switch])
        clock.click(layout, layout[layout.left_switch])
        clock.click(layout, layout[layout.stop_button])
        releases = poll(lambda: monitor.calls(SCREENSAVER, "UnInhibit"), SECONDS,
                        'after "Detener" the clock gave kwin nothing back')
        # The clock asks for no answer to a release: there is nothing it would do with one.
        if [release.body for release in releases] != [(cookie,)]:
            raise Failure(f'"Detener" gave back {[release.body for release in releases]}, '
                          f"kwin had granted {cookie}")
        # Presses are handled in order: a switch that asked anything would show before it.
        if len(monitor.calls(SCREENSAVER, "Inhibit")) != 1:
            raise Failure("the switches asked kwin to inhibit the idle again")

        clock.click(layout, layout[layout.left_switch])
        call, _ = await_inhibited(monitor, 2, 'at a move after "Detener"')
        clock.process.popen.kill()

        def gone():
            return any(message.member == "NameOwnerChanged" and message.body[0] == call.sender
                       and message.body[2] == "" for message in monitor.messages())

        poll(gone, SECONDS, "the killed clock's name never left the bus")
    return ("kwin granted an inhibition at the first move, none was asked at switches, its "
            'cookie was given back at "Detener", and the killed clock left the bus')


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
