#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two players on one keyboard, the keys typed as a keyboard types them (XTEST). The built clock
in a real X server: a letter of the left half or a tap of Left Shift hands the move to the right
clock, a letter of the right half or a tap of Right Shift to the left one, and each time the
clock that should run is seen to tick on the screen while the other stands still. Shift+Tab
moves the focus and presses nothing; Ctrl+A presses nothing. Then the keyboard layout changes to
Dvorak, German and Spanish, and the keys that type other letters there keep their halves. Last,
the clock runs natively on weston, shown in an X server of its own whose keyboard is Spanish
too, and which hands the keys on as Wayland key events; a few moves are played there.

Usage: xvfb_keys.py PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]"""

import os
import re
import shutil

import picture
from clock import Clock, Layout, NativeClock
from desktops import WaylandDesktop, Weston, X11Desktop
from harness import Failure, Session, Skip, arguments, main, poll, run_to_end
from x11 import XWindow

OTHER = {"left": "right", "right": "left"}
# A running clock ticks every second: each look for a tick waits for at most this long.
TICK_SECONDS = 3
# The layouts after US, as setxkbmap takes them, and the moves typed in each: a key, by its
# keysym in that layout, and the side that runs after it.
LAYOUTS = (
    # Dvorak types u on the F key and s on the ; key: u hands the left player's move on.
    ("Dvorak", ("-layout", "us", "-variant", "dvorak"), (("u", "right"), ("s", "left"))),
    # German swaps Y and Z: y stands in the left half, z in the right one.
    ("German", ("-layout", "de"), (("y", "right"), ("z", "left"))),
    # Spanish has ñ right of L.
    ("Spanish", ("-layout", "es"), (("q", "right"), ("ntilde", "left"))),
)
# The moves on weston, still on the Spanish layout.
WAYLAND_MOVES = (("a", "right"), ("ntilde", "left"), ("Shift_L", "right"), ("Shift_R", "left"))
# How a failure names a key typed alone.
TYPED = {"ntilde": "ñ", "Shift_L": "a tap of Left Shift", "Shift_R": "a tap of Right Shift"}
# On weston, which puts the window where it likes, the clocks are told apart by colour rather
# than place: the left clock's digits are light blue, the right one's light orange.
DIGITS = {"left": (128, 128, 255), "right": (255, 192, 128)}
# The evdev code of the A key, which a Wayland compositor sends for it (XKB's keycode less 8).
EVDEV_A = 30


class Sides:
    """What each side's clock shows, as a checksum of a screenshot (look(shot, side)), watched
    in waits woken by the screen's drawing."""

    def __init__(self, x, look, idle):
        self.x, self.look, self.idle = x, look, idle

    def shot(self):
        return self.x.screenshot()

    def await_change(self, side, before, message):
        """Waits until side shows other than the checksum before; gives the screenshot then."""
        seen = {}

        def changed():
            seen["shot"] = self.x.screenshot()
            return self.look(seen["shot"], side) != before

        self.x.wait(changed, TICK_SECONDS, message, idle=self.idle)
        return seen["shot"]

    def expect_running(self, side, why):
        """Two ticks of the clock on side seen on the screen, and the other clock the same at
        both; gives the last screenshot."""
        shot = self.await_change(side, self.look(self.shot(), side),
                                 f"the {side} clock stayed as it was after {why}")
        still = self.look(shot, OTHER[side])
        shot = self.await_change(side, self.look(shot, side),
                                 f"the {side} clock did not tick twice after {why}")
        if self.look(shot, OTHER[side]) != still:
            raise Failure(f"the {OTHER[side]} clock moved too after {why}")
        return shot


def set_layout(session, x, display, options, name):
    """Gives the X server's keyboard another layout, as setxkbmap does, and learns it."""

    def change():
        status, out, err = run_to_end(session, "setxkbmap", [
            "setxkbmap", "-display", display, *options], 10)
        if status != 0:
            raise Failure(f"cannot switch the keyboard to {name}: {err or out}")

    x.change_keymap(change, 10)


def play_x11(args):
    """The game on X11, in US, Dvorak, German and Spanish layouts."""
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        x = desktop.x
        clock = session.enter(Clock(session, desktop, [args.program],
                                    env={"QT_QPA_PLATFORM": "xcb"}))
        x.give_keyboard(clock.window, 10, idle=clock.idle)
        sides = Sides(x, lambda shot, side: clock.digest(shot, layout[f"{side}_fields"]),
                      clock.process.check_running)

        start = sides.shot()
        start_left, start_right = sides.look(start, "left"), sides.look(start, "right")
        # US layout, as the X server starts: the left player types a (keycode 38) and the right
        # clock starts; the right player answers with l (46).
        x.tap_keys("a")
        shot = sides.expect_running("right", "a")
        if sides.look(shot, "left") != start_left:
            raise Failure("the left clock moved after a")
        x.tap_keys("l")
        shot = sides.expect_running("left", "l")
        if sides.look(shot, "right") == start_right:
            raise Failure("the right clock never moved")

        # The right player's press left the focus on the right "Cambio"; Shift+Tab takes it back
        # round to "Detener", and its Left Shift, pressed with Tab, does not hand the move on.
        focused, stop = layout[layout.right_switch], layout[layout.stop_button]
        shot = sides.shot()
        focus_was, stop_was = clock.digest(shot, focused), clock.digest(shot, stop)
        x.tap_keys("Shift_L", "Tab")
        clock.await_change(focused, focus_was, TICK_SECONDS,
                           "the right \"Cambio\" stayed as it was after Shift+Tab")
        clock.await_change(stop, stop_was, TICK_SECONDS,
                           "\"Detener\" stayed as it was after Shift+Tab")
        sides.expect_running("left", "Shift+Tab")
        x.tap_keys("Control_L", "a")
        sides.expect_running("left", "Ctrl+A")

        # Shift taps alone.
        for key, side in (("Shift_L", "right"), ("Shift_R", "left")):
            x.tap_keys(key)
            shot = sides.expect_running(side, TYPED[key])

        for name, options, moves in LAYOUTS:
            set_layout(session, x, desktop.display, options, name)
            for key, side in moves:
                x.tap_keys(key)
                shot = sides.expect_running(side, f"{TYPED.get(key, key)} on {name}")
        shot.save(os.path.join(args.shots, "tirvalend-keys.png"))
        clock.close_cleanly()
    print("X11: a game by both halves of the keyboard, on US, Dvorak, German and Spanish "
          "layouts")


def keyboard_entered(clock):
    """Whether the clock has the keyboard now: the last of the compositor's words on it was
    wl_keyboard.enter."""
    clock.process.check_running()
    told = [message.method for message in clock.protocol().messages
            if message.interface == "wl_keyboard" and message.method in ("enter", "leave")]
    return told[-1:] == ["enter"]


def keymaps(clock):
    """How many keymaps the compositor has handed the clock."""
    return len(clock.protocol().select("wl_keyboard", "keymap", request=False))


def play_wayland(args):
    """A few moves natively on weston, the keyboard Spanish."""
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, Weston))
        x = desktop.x
        # weston shows its output in one window of its X server, which has no window manager:
        # the keys reach weston once that window has the keyboard focus.
        said = desktop.compositor.process.wait_for_line(
            r"x11 output .*, window id \d+", 10, "weston did not say which window it shows")
        output = XWindow(x, int(re.search(r"window id (\d+)", said).group(1)))
        x.give_keyboard(output, 10)
        x.watch_drawing(output)
        clock = session.enter(NativeClock(session, desktop, args.program, "clock"))
        poll(lambda: keyboard_entered(clock), 10, "the clock never got the keyboard")
        # weston takes the X server's layout as it changes and hands it on to its clients.
        before = keymaps(clock)
        set_layout(session, x, desktop.display, ("-layout", "es"), "Spanish")
        poll(lambda: keymaps(clock) > before, 10, "weston did not hand the Spanish keymap on")

        # Every other colour blacked out of the screen's picture leaves the digits of one clock.
        sides = Sides(x, lambda shot, side: picture.colour_digest(shot, *DIGITS[side]),
                      clock.process.check_running)
        for key, side in WAYLAND_MOVES:
            x.tap_keys(key)
            shot = sides.expect_running(side, f"{TYPED.get(key, key)} on Wayland")
        shot.save(os.path.join(args.shots, "tirvalend-keys-wayland.png"))
        # The keys come as evdev codes, which Qt turns into XKB keycodes by adding 8.
        pressed = [message.args[2] for message in clock.protocol().select(
            "wl_keyboard", "key", request=False) if message.args[3] == 1]
        if EVDEV_A not in pressed:
            raise Failure(f"the clock was not sent a as evdev code {EVDEV_A} over Wayland, "
                          f"but {pressed}")
    print("Wayland: the same halves, the keys received as evdev codes")


def play(args):
    missing = Weston.missing() + [name for name in ("setxkbmap",) if not shutil.which(name)]
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    play_x11(args)
    play_wayland(args)
    return "a game by both halves of the keyboard on X11 and on Wayland"


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout")))
