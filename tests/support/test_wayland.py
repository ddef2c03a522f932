#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Wayland protocol log of the real-session tests, on a short dump written here in both of
libwayland's spellings: a misread log would take an unanswered configure for an answered one, or
miss the clock's window altogether, on every compositor at once."""

import unittest

from wayland import Array, Fd, NewId, ProtocolLog, Ref, parse

# A window made, configured at once and drawn; then asked to be 800x600 maximised (serial 2) and
# given its states back (serial 3), both acknowledged by one ack of 3 and committed; then asked
# again (serial 4), acknowledged but never committed; and last asked once more (serial 5) and
# not acknowledged. Between them, a pointer over the window, a title with a comma and a
# bracket in it, and a line of the program's own.
DUMP = """\
[ 186143.191]  -> wl_display@1.get_registry(new id wl_registry@2)
[ 186144.901]  -> wl_registry@2.bind(1, "wl_compositor", 4, new id [unknown]@4)
[ 186160.876]  -> wl_compositor@4.create_surface(new id wl_surface@7)
[ 186163.247]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@13, wl_surface@7)
[ 186163.255]  -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)
[ 186163.269]  -> xdg_toplevel@14.set_title("Tirvalend, (a clock)")
[ 186163.278]  -> wl_surface@7.set_buffer_scale(2)
[ 186261.015]  -> wl_surface@7.commit()
[ 186261.555] xdg_toplevel@14.configure(0, 0, array[0])
[ 186261.561] xdg_surface@13.configure(1)
[ 186261.577]  -> xdg_surface@13.set_window_geometry(0, 0, 481, 310)
[ 186261.583]  -> xdg_surface@13.ack_configure(1)
[ 186261.832]  -> wl_shm@9.create_pool(new id wl_shm_pool@17, fd 16, 596440)
[ 186261.840]  -> wl_shm_pool@17.create_buffer(new id wl_buffer@19, 0, 962, 620, 3848, 0)
[ 186272.694]  -> wl_surface@7.attach(wl_buffer@19, 0, 0)
[ 186272.705]  -> wl_surface@7.commit()
qt.qpa.wayland: a line of the program's own, not of the protocol
[ 186300.000] wl_pointer@21.enter(55, wl_surface@7, 120.500000, 40.000000)
[ 186301.000] wl_pointer@21.motion(5000, 121.000000, 41.250000)
[ 186400.000] xdg_toplevel@14.configure(800, 600, array[4])
[ 186400.010] xdg_surface@13.configure(2)
[ 186400.020] xdg_toplevel@14.configure(0, 0, array[0])
[ 186400.030] xdg_surface@13.configure(3)
[ 186400.500]  -> xdg_surface@13.ack_configure(3)
[ 186412.500]  -> wl_surface@7.commit()
[ 186500.000] xdg_toplevel@14.configure(0, 0, array[0])
[ 186500.010] xdg_surface@13.configure(4)
[ 186500.200]  -> xdg_surface@13.ack_configure(4)
[ 186600.000] xdg_toplevel@14.configure(0, 0, array[0])
[ 186600.010] xdg_surface@13.configure(5)
"""


def spelled_new(dump):
    """The dump as libwayland 1.23 prints it: objects with #, and each message's queue."""
    lines = []
    for line in dump.splitlines():
        if line.startswith("["):
            time, message = line.split("] ", 1)
            line = f"{time}] {{Default Queue}} {message}".replace("@", "#")
        lines.append(line)
    return "\n".join(lines) + "\n"


def timed_of_day(dump):
    """The dump as libwayland 1.24 prints it: as 1.23 does, each message's time the time of day,
    to the microsecond."""
    lines = []
    for line in spelled_new(dump).splitlines():
        if line.startswith("["):
            time, message = line[1:].split("]", 1)
            micros = round(float(time) * 1000)
            seconds, micros = divmod(micros, 1_000_000)
            line = f"[{seconds // 3600:02}:{seconds // 60 % 60:02}:{seconds % 60:02}.{micros:06}]" \
                f"{message}"
        lines.append(line)
    return "\n".join(lines) + "\n"


class ProtocolLogs(unittest.TestCase):
    def logs(self):
        return {"wl_surface@7": ProtocolLog(DUMP), "wl_surface#7": ProtocolLog(spelled_new(DUMP)),
                "time of day": ProtocolLog(timed_of_day(DUMP))}

    def test_messages(self):
        for spelling, log in self.logs().items():
            with self.subTest(spelling):
                self.assertEqual(len(log.messages), 29)
                first = log.messages[0]
                self.assertEqual((first.time, first.request, first.interface, first.id,
                                  first.method, first.args),
                                 (186143.191, True, "wl_display", 1, "get_registry",
                                  (NewId("wl_registry", 2),)))
                self.assertEqual(log.messages[1].args, (1, "wl_compositor", 4, NewId(None, 4)))
                self.assertEqual(log.messages[5].args, ("Tirvalend, (a clock)",))
                self.assertEqual(log.messages[8].args, (0, 0, Array(0)))
                self.assertFalse(log.messages[8].request)
                self.assertEqual(log.messages[12].args, (NewId("wl_shm_pool", 17), Fd(16), 596440))
                self.assertEqual(log.messages[16].args, (55, Ref("wl_surface", 7), 120.5, 40.0))

    def test_the_window_and_what_it_was_asked(self):
        for spelling, log in self.logs().items():
            with self.subTest(spelling):
                window = log.window()
                self.assertEqual((window.surface, window.xdg_surface, window.toplevel), (7, 13, 14))
                asked = [(c.serial, c.width, c.height, c.states) for c in window.configures()]
                self.assertEqual(asked, [(1, 0, 0, 0), (2, 800, 600, 4), (3, 0, 0, 0),
                                         (4, 0, 0, 0), (5, 0, 0, 0)])
                self.assertEqual([ack.serial for ack in window.acks()], [1, 3, 4])
                self.assertEqual(len(window.commits()), 3)

    def test_answers(self):
        for spelling, log in self.logs().items():
            with self.subTest(spelling):
                window = log.window()
                first = window.answer(1)
                self.assertEqual((first.ack.serial, first.commit.time), (1, 186272.705))
                # Qt may acknowledge only the last of several configures: that answers them all.
                maximised = window.answer(2)
                self.assertEqual(maximised.ack.serial, 3)
                self.assertAlmostEqual(maximised.delay, 12.49, places=3)
                unapplied = window.answer(4)
                self.assertEqual(unapplied.ack.serial, 4)
                self.assertIsNone(unapplied.commit)
                self.assertIsNone(unapplied.delay)
                self.assertIsNone(window.answer(5).ack)
                self.assertIsNone(window.answer(6))

    def test_sizes_and_the_pointer(self):
        for spelling, log in self.logs().items():
            with self.subTest(spelling):
                window = log.window()
                self.assertEqual([(b.id, b.width, b.height) for b in window.buffers()],
                                 [(19, 962, 620)])
                self.assertEqual(window.surface_size(), (481, 310))
                self.assertEqual(window.window_geometry(), (0, 0, 481, 310))
                self.assertEqual([(p.method, p.x, p.y) for p in log.pointer_events()],
                                 [("enter", 120.5, 40.0), ("motion", 121.0, 41.25)])

    def test_a_viewport_gives_the_size(self):
        # Qt draws at a fractional scale through a viewport, and at 2 through one too, its
        # buffer 962x620 and no buffer scale set; Qt 6.11 makes the viewport with the surface,
        # before the window. A viewport of a surface destroyed before is another's.
        unscaled = DUMP.replace("[ 186163.278]  -> wl_surface@7.set_buffer_scale(2)\n", "")
        viewport = """\
[ 186160.900]  -> wp_viewporter@5.get_viewport(new id wp_viewport@30, wl_surface@7)
[ 186160.910]  -> wp_viewport@30.set_destination(481, 310)
"""
        made = "[ 186160.876]  -> wl_compositor@4.create_surface(new id wl_surface@7)\n"
        earlier = """\
[ 186150.000]  -> wl_compositor@4.create_surface(new id wl_surface@7)
[ 186150.100]  -> wp_viewporter@5.get_viewport(new id wp_viewport@29, wl_surface@7)
[ 186150.200]  -> wp_viewport@29.set_destination(481, 310)
[ 186150.300]  -> wl_surface@7.destroy()
"""
        cases = (("none", unscaled, (962, 620)),
                 ("after the window", unscaled + viewport.replace("186160.9", "186700.0"),
                  (481, 310)),
                 ("with the surface", unscaled.replace(made, made + viewport), (481, 310)),
                 ("on an earlier surface", earlier + unscaled, (962, 620)))
        for name, dump, size in cases:
            with self.subTest(name):
                self.assertEqual(ProtocolLog(dump).window().surface_size(), size)

    def test_no_window(self):
        self.assertIsNone(ProtocolLog("Qt: no Wayland here\n").window())
        self.assertEqual(parse(""), [])

    def test_a_destroyed_window_leaves_its_ids_to_others(self):
        log = ProtocolLog(DUMP + """\
[ 186700.000]  -> xdg_surface@13.destroy()
[ 186700.100] xdg_surface@13.configure(9)
""")
        self.assertNotIn(9, [configure.serial for configure in log.window().configures()])


if __name__ == "__main__":
    unittest.main()
