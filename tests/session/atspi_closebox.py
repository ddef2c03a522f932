#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The close box of the title strip the clock draws on Wayland, as a screen reader reaches it:
the clock natively on weston, as a Wayland session starts it, with a session bus and
accessibility bus of the test's own. This test, a client of the accessibility bus as a screen
reader is, finds among the clock's buttons one only named "Cerrar", outside the focus chain,
with a "Press" action; pressing it by that action ends the clock with status 0.

Usage: atspi_closebox.py PROGRAM"""

import warnings

from accessibility import AccessibilityBus, Atspi, Reader, private_home
from clock import NativeClock
from desktops import WaylandDesktop, Weston
from harness import Failure, Session, Skip, arguments, main

# How long the clock may take to join the bus and show its close box there, and to end.
FIND_SECONDS, END_SECONDS = 15, 10


def close_box(reader, clock):
    """The clock's buttons as the bus has them, and the one named Cerrar; None until the clock
    is on the bus with one such button."""
    program = reader.application(clock.process.popen.pid)
    if program is None:
        return None
    buttons = list(reader.descendants(program, Atspi.Role.PUSH_BUTTON))
    boxes = [button for button in buttons if button.get_name() == "Cerrar"]
    return (buttons, boxes[0]) if len(boxes) == 1 else None


def play(args):
    if Weston.missing():
        raise Skip(f"not installed: {', '.join(Weston.missing())}")
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, Weston))
        home = private_home(session)
        bus = session.enter(AccessibilityBus(session, home))
        reader = session.enter(Reader(bus))
        # Qt joins the accessibility bus when a screen reader runs, or always when told to.
        clock = session.enter(NativeClock(session, desktop, args.program, "app", env={
            **bus.env, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}))

        def missing():
            program = reader.application(clock.process.popen.pid)
            if program is None:
                return "the clock never joined the accessibility bus"
            names = [button.get_name() for button in reader.descendants(
                program, Atspi.Role.PUSH_BUTTON)]
            return f"not one button named Cerrar among the clock's buttons: {names}"

        buttons, box = reader.wait(lambda: close_box(reader, clock), FIND_SECONDS, missing,
                                   idle=clock.process.check_running)
        print("buttons:", ", ".join(f'"{button.get_name()}"' for button in buttons))
        if box.get_state_set().contains(Atspi.StateType.FOCUSABLE):
            raise Failure("the close box takes the focus")
        with warnings.catch_warnings():
            # Deprecated for a get_name() that libatspi's typelib does not offer.
            warnings.simplefilter("ignore", DeprecationWarning)
            actions = [box.get_action_name(index) for index in range(box.get_n_actions())]
        print(f'close box: "{box.get_description()}", actions: {", ".join(actions)}')
        if "Press" not in actions:
            raise Failure("the close box has no Press action")
        box.do_action(actions.index("Press"))
        status = clock.process.wait(END_SECONDS, "the clock did not end on its close box")
        if status != 0:
            raise Failure(f"the clock ended with status {status}")
    return "pressed over AT-SPI, the close box ended the clock with status 0"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", shots=False)))
