# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock as the real-session tests run it: where its window puts its controls, as the
printlayout tool tells, and the program itself on an X11 desktop, found, looked at, clicked and
closed."""

import re

import picture
from geometry import Rect
from harness import Failure, Process, Setup, poll, run_to_end
from wayland import ProtocolLog

CAPTION = "Tirvalend"
# How long the clock may take to show its native Wayland window.
SHOW_SECONDS = 20
# How long a move of the pointer over the clock's Wayland window may take to reach it.
HEAR_SECONDS = 5
# One of printlayout's assignments: NAME=VALUE, or [NAME]=VALUE inside the array of places,
# the value in double quotes where it has spaces.
ASSIGNMENT = re.compile(r'(\[?\w+\]?)=("[^"]*"|[^\s)]+)')


class Layout:
    """Where the window puts its controls, read from printlayout's shell assignments:
    client_size, strip_margins (how far the title strip and the frame reach around the client
    area on Wayland: left, top, right, bottom), a Rect for every control and each side's fields
    and dial (layout["left_dial"]), and the buttons' names left_switch, right_switch and
    stop_button."""

    def __init__(self, text):
        self.places, values = {}, {}
        for key, value in ASSIGNMENT.findall(text):
            value = value.strip('"')
            if key.startswith("["):
                self.places[key.strip("[]")] = Rect(*(int(n) for n in value.split()))
            else:
                values[key] = value
        self.client_size = tuple(int(n) for n in values["client_size"].split())
        self.strip_margins = tuple(float(n) for n in values["strip_margins"].split())
        self.left_switch = values["left_switch"]
        self.right_switch = values["right_switch"]
        self.stop_button = values["stop_button"]

    @classmethod
    def of(cls, session, tool, emulator=(), env=None):
        """The layout as the tool prints it, run through an emulator where given (wine, for
        the Windows build's tool; Layout reads past Windows' line ends)."""
        status, out, err = run_to_end(session, "printlayout", [*emulator, tool], 30, env=env)
        if status != 0:
            raise Failure(f"cannot read the layout from {tool}: {err}")
        return cls(out)

    def __getitem__(self, name):
        return self.places[name]


class Clock(Setup):
    """The built clock started on an X11 desktop (desktops.X11Desktop) as a player's desktop
    starts it, with its window captioned Tirvalend found and painted; ended on leaving. Places
    given to its methods are in the client area's pixels."""

    def __init__(self, session, desktop, argv, env=None, unset=(), seconds=20, name="app"):
        self.session, self.desktop, self.x = session, desktop, desktop.x
        self.argv, self.env, self.unset = argv, env or {}, unset
        self.seconds, self.name = seconds, name

    def setup(self, stack):
        self.process = stack.enter_context(Process(
            self.session, self.name, self.argv, env={"DISPLAY": self.x.name, **self.env},
            unset=self.unset))
        self.window = self.x.find_window(CAPTION, self.seconds, idle=self.idle)
        stack.callback(self.x.listeners.remove, self.x.watch_drawing(self.window))
        self.await_painted()
        return self

    def await_painted(self):
        """Waits, woken by the window's drawing, until the client area shows a picture. The
        window manager maps its frame first; the client paints after. A window not yet painted
        is one flat colour, the clock's wooden case has hundreds, at any scale."""
        self.x.wait(lambda: picture.colour_count(self.x.screenshot(self.client())) > 64, 10,
                    "the window was never painted", idle=self.process.check_running)

    def idle(self):
        self.process.check_running()
        self.desktop.wm.nudge()

    def client(self):
        """Where the client area is on the screen, and its size."""
        return self.window.client_rect()

    def on_screen(self, rect):
        """A rectangle of the client area, on the screen."""
        client = self.client()
        return rect.moved(client.left, client.top)

    def pixel(self, shot, x, y):
        """The colour (r, g, b) of a screenshot at a point of the client area."""
        return picture.pixel(shot, *self.on_screen(Rect(x, y, 1, 1))[:2])

    def digest(self, shot, rect):
        """A checksum of what a screenshot shows in a rectangle of the client area."""
        return picture.digest(shot, *self.on_screen(rect).region())

    def click(self, rect):
        """Clicks with the real pointer in the middle of a rectangle of the client area."""
        self.x.click(*self.on_screen(rect).middle())

    def await_change(self, rect, before, seconds, message):
        """Waits, woken by the window's drawing, until a rectangle of the client area shows
        other than the checksum before; gives the screenshot and the new checksum."""
        seen = {}

        def changed():
            seen["shot"] = self.x.screenshot()
            seen["digest"] = self.digest(seen["shot"], rect)
            return seen["digest"] != before

        self.x.wait(changed, seconds, message, idle=self.process.check_running)
        return seen["shot"], seen["digest"]

    def client_size_is(self, size):
        width, height = self.client()[2:]
        return (width, height) == tuple(size)

    def check_client_size(self, size, when=""):
        """Fails unless the client area has the size (width, height) given."""
        if not self.client_size_is(size):
            raise Failure(f"{when}client area is {self.client().size_text()}, not %dx%d" % size)

    def close(self, seconds=10):
        """Asks the window manager to close the window, as its close box does, and gives the
        program's exit status once it has ended."""
        self.x.close_window(self.window)
        return self.process.wait(seconds, "the clock did not end on close")

    def close_cleanly(self):
        """Closes the clock as close() does and fails unless it ended with status 0."""
        status = self.close()
        if status != 0:
            raise Failure(f"the clock ended with status {status}")


class NativeClock(Setup):
    """The built clock on a Wayland desktop (desktops.WaylandDesktop), natively, as a session
    starts it, in the environment given besides, its protocol dump (WAYLAND_DEBUG) in its log;
    up once it has attached a frame to its window. Gives itself, with the real pointer as the
    clock hears it."""

    def __init__(self, session, desktop, program, name, env=None):
        self.session, self.desktop, self.program, self.name = session, desktop, program, name
        self.env = env or {}

    def setup(self, stack):
        env = {**self.env, **self.desktop.compositor.client_environment(),
               "WAYLAND_DEBUG": "client"}
        self.process = stack.enter_context(Process(
            self.session, self.name, [self.program], env=env,
            unset=("QT_QPA_PLATFORM", "DISPLAY")))
        poll(self.shown, SHOW_SECONDS, "the clock showed no native window")
        return self

    def protocol(self):
        return ProtocolLog.read(self.process.log)

    def shown(self):
        self.process.check_running()
        window = self.protocol().window()
        return window is not None and bool(window.buffers())

    def hear_pointer_at(self, x, y, near=None):
        """Moves the real pointer to a point of the output, in logical pixels, and gives where
        the clock then heard it on its surface, surface-local; None if it heard nothing of it
        within HEAR_SECONDS. The compositor tells the clock of the pointer as it moves onto or
        over its window, and of a window that comes to be under the pointer. Given near, the
        surface-local point where the move should be heard, what the clock hears elsewhere is
        passed over: weston may tell the pointer's last place again after the move."""
        before = len(self.protocol().pointer_events())
        self.desktop.x.move_pointer(*self.desktop.device(x, y))

        def heard():
            self.process.check_running()
            for event in self.protocol().pointer_events()[before:]:
                if near is None or max(abs(event.x - near[0]), abs(event.y - near[1])) <= 1:
                    return event
            return None

        try:
            event = poll(heard, HEAR_SECONDS, "")
        except Failure:
            self.process.check_running()
            return None
        return event.x, event.y

    def click(self, layout, rect):
        """Clicks with the real pointer in the middle of a rectangle of the client area (layout:
        the clock's Layout), which sits inside the title strip and frame the clock draws."""
        left, top = self.desktop.compositor.window_origin(self.process.popen.pid,
                                                          self.hear_pointer_at)
        margin_left, margin_top = layout.strip_margins[:2]
        x, y = rect.middle()
        surface = margin_left + x, margin_top + y
        # Clicked once the clock hears the pointer there: what the compositor shows over a
        # window for a moment (kwin's on-screen notices) would take the click instead.
        heard = poll(lambda: self.hear_pointer_at(left + surface[0], top + surface[1],
                                                  near=surface), SHOW_SECONDS,
                     f"the clock never heard the pointer at {surface} of its surface")
        self.desktop.x.click(*self.desktop.device(left + heard[0], top + heard[1]))
