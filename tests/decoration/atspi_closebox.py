#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the clock's close box on the accessibility bus, as a screen reader does, and presses
it through its action. Prints what it found; exits 1 with the reason when the box is not found
or cannot be pressed. Usage: atspi_closebox.py PID"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def buttons(accessible, depth=0):
    """Every push button under an accessible object, depth first."""
    if accessible is None or depth > 8:
        return
    if accessible.get_role() == Atspi.Role.PUSH_BUTTON:
        yield accessible
    for i in range(accessible.get_child_count()):
        yield from buttons(accessible.get_child_at_index(i), depth + 1)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    clock = next((app for app in apps if app is not None and app.get_process_id() == pid), None)
    if clock is None:
        print("the clock is not on the accessibility bus")
        return 1
    found = list(buttons(clock))
    print("buttons:", ", ".join(f'"{b.get_name()}"' for b in found))
    boxes = [b for b in found if b.get_name() == "Cerrar"]
    if len(boxes) != 1:
        print(f"{len(boxes)} buttons named Cerrar")
        return 1
    box = boxes[0]
    if box.get_state_set().contains(Atspi.StateType.FOCUSABLE):
        print("the close box takes the focus")
        return 1
    actions = box.get_action_iface()
    names = [actions.get_action_name(i) for i in range(actions.get_n_actions())]
    print("close box:", f'"{box.get_description()}"', "actions:", ", ".join(names))
    if "Press" not in names:
        return 1
    actions.do_action(names.index("Press"))
    return 0


sys.exit(main())
