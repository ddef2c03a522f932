#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock where no window can be opened: no desktop at all, an X display that does not
answer, and neither display answering. Each time it must say so in one line on stderr and end
with status 1, not abort. A platform the user chose is left to Qt, which then reports itself.

Usage: no_display.py PROGRAM"""

import os
import resource

from harness import Failure, Session, arguments, main, run_to_end

DESKTOP = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")


def silent_display():
    """A display number with neither a socket nor a lock file: no X server answers there. X
    servers also listen on an abstract socket, seen from every root, an X server in a chroot
    among them."""
    with open("/proc/net/unix") as sockets:
        abstract = {line.split()[-1] for line in sockets if line.split()[-1].startswith("@")}
    number = 99
    while (os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock")
           or f"@/tmp/.X11-unix/X{number}" in abstract):
        number += 1
    return f":{number}"


def run_without_desktop(session, program, case, env):
    """Runs the program with no desktop but what env gives; its status, stdout and stderr."""
    return run_to_end(session, "app-" + case.replace(" ", "-"), [program], 30, unset=DESKTOP,
                      env={"XDG_RUNTIME_DIR": session.folder, **env})


def expect_message(session, program, case, expected, env):
    status, out, err = run_without_desktop(session, program, case, env)
    if status != 1:
        raise Failure(f"({case}): status {status}, stderr: {err}")
    if out:
        raise Failure(f"({case}): wrote to stdout")
    if err.count("\n") != 1 or not err.endswith("\n"):
        raise Failure(f"({case}): not one line: {err}")
    if expected not in err:
        raise Failure(f"({case}): {err}")
    print(f'{case}: status 1, "{err.strip()}"')


def check_chosen_platform(session, program, silent):
    """The user's own choice of platform stands, even where it cannot work: Qt's X11 platform
    reports the silent display itself."""
    status, _, err = run_without_desktop(session, program, "chosen platform",
                                         {"QT_QPA_PLATFORM": "xcb", "DISPLAY": silent})
    if status == 0:
        raise Failure("started without a display")
    if "cannot open a window" in err or "could not connect to display" not in err:
        raise Failure(f"the chosen platform was not Qt's to report: {err}")
    print(f"QT_QPA_PLATFORM=xcb: left to Qt (status {status})")


def play(args):
    # A program that aborts would leave a core file behind.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    silent = silent_display()
    with Session() as session:
        expect_message(session, args.program, "no desktop",
                       "cannot open a window: DISPLAY is not set, and WAYLAND_DISPLAY is not set",
                       {})
        expect_message(session, args.program, "silent X display",
                       f'the X display "{silent}" does not answer', {"DISPLAY": silent})
        expect_message(session, args.program, "silent X and Wayland displays",
                       f'the X display "{silent}" does not answer, and the Wayland display '
                       '"wayland-silent" does not answer',
                       {"DISPLAY": silent, "WAYLAND_DISPLAY": "wayland-silent"})
        check_chosen_platform(session, args.program, silent)
    return "one line and status 1 when no window can be opened"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", shots=False)))
