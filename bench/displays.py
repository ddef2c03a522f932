#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktops the benchmark measures the clock on, private to it and started as the session
tests start them (tests/support): an Xvfb with openbox, and weston headless, with no X at all,
at output scales 1 and 2. Runs the command given with their addresses in its environment
(TIRVALEND_BENCH_X11, a DISPLAY; TIRVALEND_BENCH_WAYLAND_1 and _2, a WAYLAND_DISPLAY each, in
the runtime folder XDG_RUNTIME_DIR) and ends them after it, with its exit status; fails,
saying why and showing their logs, when one does not come up.

Usage: displays.py COMMAND [ARG...]"""

import os
import subprocess
import sys

from desktops import Openbox, Weston, X11Desktop
from harness import Failure, Session


class HeadlessWeston(Weston):
    """weston as the session tests run it, drawing into memory on no screen at all: the
    benchmark's clock is measured, not looked at."""

    def environment(self):
        return {"XDG_RUNTIME_DIR": self.runtime}

    def command(self):
        width, height = self.OUTPUT
        return ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={width}",
                f"--height={height}", f"--scale={self.scale}", "--no-config", "--idle-time=0",
                f"--socket={self.socket}", "--debug"]


def run(command):
    with Session() as session:
        x11 = session.enter(X11Desktop(session, Openbox))
        westons = [session.enter(HeadlessWeston(session, None, scale)) for scale in (1, 2)]
        env = {"TIRVALEND_BENCH_X11": x11.display, "XDG_RUNTIME_DIR": westons[0].runtime,
               **{f"TIRVALEND_BENCH_WAYLAND_{weston.scale}": weston.socket
                  for weston in westons}}
        return subprocess.run(command, env={**os.environ, **env}).returncode


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    try:
        sys.exit(run(sys.argv[1:]))
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
