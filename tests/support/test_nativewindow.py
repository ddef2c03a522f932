#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the compositor tests judge the clock's answers to configures (nativewindow.clock_part),
on short dumps written here: a misjudged answer would fail the clock for a compositor's own
delay, or pass a clock that leaves a compositor waiting."""

import unittest

from nativewindow import ANSWER_MS, clock_part
from wayland import ProtocolLog

# A window made, configured at once (serial 1) and drawn: what every case below goes on from,
# at 1000 ms.
MADE = """\
[    0.000]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@13, wl_surface@7)
[    0.010]  -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)
[    1.000] xdg_toplevel@14.configure(0, 0, array[0])
[    1.010] xdg_surface@13.configure(1)
[    1.500]  -> xdg_surface@13.ack_configure(1)
[    2.000]  -> wl_surface@7.commit()
"""


def configure(time, serial, width=481, height=310, states=4):
    return (f"[{time:9.3f}] xdg_toplevel@14.configure({width}, {height}, array[{states}])\n"
            f"[{time + 0.001:9.3f}] xdg_surface@13.configure({serial})\n")


def ack(time, serial):
    return f"[{time:9.3f}]  -> xdg_surface@13.ack_configure({serial})\n"


def commit(time):
    return f"[{time:9.3f}]  -> wl_surface@7.commit()\n"


# Each case: what followed the window's first frame, the serial judged, and the clock's part of
# the answer to it in milliseconds, and from the configure to the commit.
CASES = {
    "answered at once": (
        configure(1000, 20) + ack(1000.2, 20) + commit(1000.6), 20, 0.6, 0.6),
    # sway 1.10 under load: two configures together, the clock acknowledging the later only.
    "the later of two acknowledged": (
        configure(1000, 20, 700, 500) + configure(1000.01, 21) + ack(1000.2, 21)
        + commit(1000.6), 20, 0.589, 0.6),
    # weston's maximised state: the clock acknowledges it and asks for its normal state, but
    # may not commit a frame of its own size before weston takes the state back.
    "a maximised state handed back": (
        configure(1000, 16, 800, 568, 8) + ack(1000.3, 16)
        + "[ 1000.400]  -> xdg_toplevel@14.unset_maximized()\n"
        + configure(1120, 26, 0, 0) + ack(1120.3, 26) + commit(1120.6), 16, 0.6, 120.6),
    "committed late": (
        configure(1000, 20) + ack(1000.2, 20) + commit(1400), 20, 400, 400),
    "acknowledged late": (
        configure(1000, 20) + ack(1350, 20) + commit(1350.5), 20, 350.5, 350.5),
}


class Answers(unittest.TestCase):
    def test_the_clocks_part(self):
        for name, (dump, serial, part, delay) in CASES.items():
            with self.subTest(name):
                window = ProtocolLog(MADE + dump).window()
                answer = window.answer(serial)
                self.assertAlmostEqual(clock_part(window, answer), part, places=2)
                self.assertAlmostEqual(answer.delay, delay, places=2)

    def test_the_bound_between_them(self):
        # What the clock did at once passes, and what it left waiting fails, whatever weston
        # took.
        judged = {}
        for name, (dump, serial, _, _) in CASES.items():
            window = ProtocolLog(MADE + dump).window()
            judged[name] = clock_part(window, window.answer(serial)) <= ANSWER_MS
        self.assertEqual(judged, {"answered at once": True, "the later of two acknowledged": True,
                                  "a maximised state handed back": True, "committed late": False,
                                  "acknowledged late": False})


if __name__ == "__main__":
    unittest.main()
