# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktops the real-session tests run the clock on, each private to its test: an Xvfb, a
session bus, an X11 window manager on the Xvfb, and (to come) a Wayland compositor nested in it."""

import os

from harness import Process, Setup, poll, start_announcing
from x11 import XDisplay


class Xvfb(Setup):
    """A private X server on a free display, the size and depth given (WIDTHxHEIGHTxDEPTH),
    reached by its socket only; gives its display name."""

    def __init__(self, session, size="800x600x24", name="xvfb"):
        self.session, self.size, self.name = session, size, name

    def setup(self, stack):
        # Xvfb picks the display and writes its number once it listens.
        number = start_announcing(stack, self.session, self.name, lambda fd: [
            "Xvfb", "-displayfd", fd, "-screen", "0", self.size, "-nolisten", "tcp"],
            "Xvfb did not start")
        return ":" + number


class SessionBus(Setup):
    """A private D-Bus session bus, in the environment given; gives its address."""

    def __init__(self, session, env=None, name="dbus"):
        self.session, self.env, self.name = session, env, name

    def setup(self, stack):
        return start_announcing(stack, self.session, self.name, lambda fd: [
            "dbus-daemon", "--session", "--nofork", f"--print-address={fd}"],
            "the session bus did not start", env=self.env)


class WindowManager(Setup):
    """An X11 window manager on the test's X server, started and waited for until it manages
    the screen; each one says how it starts and how the test knows it is ready."""

    name = ""
    command = []
    READY_SECONDS = 30

    def __init__(self, session, x):
        self.session, self.x = session, x

    def setup(self, stack):
        env = {"DISPLAY": self.x.name, **self.environment(stack)}
        self.process = stack.enter_context(Process(self.session, self.name, self.command, env=env))
        self.await_ready()
        return self

    def environment(self, stack):
        """What the window manager's environment needs beyond the display."""
        return {}

    def await_ready(self):
        raise NotImplementedError

    def nudge(self):
        """Called while a test waits on the window manager and the X server says nothing."""


class Openbox(WindowManager):
    """openbox: it runs its startup command once it manages the screen, and only then is it safe
    to map a window that has to get a frame and a close box."""

    name = "openbox"
    READY = "tirvalend: openbox manages the screen"
    command = ["openbox", "--startup", f"echo {READY}"]

    def await_ready(self):
        self.process.wait_for_line(self.READY, self.READY_SECONDS,
                                   "the window manager did not start")

    def nudge(self):
        # openbox now and then leaves X events it has already read unhandled (a client's request
        # to map its window among them) until another event comes; a throwaway root property is
        # one.
        self.x.set_root_text("_TIRVALEND_NUDGE", "x")


class AnnouncedWindowManager(WindowManager):
    """A window manager that keeps its settings behind a session bus of its own and says it
    manages the screen by a check window named on the root window (EWMH)."""

    def environment(self, stack):
        # It and the settings services its bus starts keep their files here, not in the user's
        # home.
        private = {f"XDG_{kind}_HOME": self.session.path(kind.lower())
                   for kind in ("CONFIG", "CACHE", "DATA")}
        bus = stack.enter_context(SessionBus(self.session, env=private))
        # NO_AT_BRIDGE: the window manager's own GTK menus need no screen reader bus here.
        return {**private, "DBUS_SESSION_BUS_ADDRESS": bus, "NO_AT_BRIDGE": "1"}

    def await_ready(self):
        self.title = self.x.wait(self.x.window_manager_name, self.READY_SECONDS,
                                 "the window manager did not start",
                                 idle=self.process.check_running)


class Xfwm4(AnnouncedWindowManager):
    """xfwm4, Xfce's window manager (its settings in xfconfd), without its compositor."""

    name = "xfwm4"
    command = ["xfwm4", "--compositor=off", "--sm-client-disable"]


class Metacity(AnnouncedWindowManager):
    """metacity, GNOME's X11 window manager (its settings in dconf), without its compositor."""

    name = "metacity"
    command = ["metacity", "--sm-disable", "--compositor=none"]


WINDOW_MANAGERS = {manager.name: manager for manager in (Openbox, Xfwm4, Metacity)}


class X11Desktop(Setup):
    """A private X11 desktop: an Xvfb of the size given, this process's connection to it and a
    window manager on it; gives itself, with display (the name), x and wm."""

    def __init__(self, session, manager=Openbox, size="800x600x24"):
        self.session, self.manager, self.size = session, manager, size

    def setup(self, stack):
        self.display = stack.enter_context(Xvfb(self.session, self.size))
        self.x = stack.enter_context(XDisplay(self.display))
        self.wm = stack.enter_context(self.manager(self.session, self.x))
        return self


class Compositor(Setup):
    """A Wayland compositor run as a window of the test's own Xvfb (its display name, host), so
    that the pointer and keys of that Xvfb reach it as a seat's do; the Wayland tests fill in how
    each one starts. Gives itself, with socket (its WAYLAND_DISPLAY) and runtime (its
    XDG_RUNTIME_DIR)."""

    name = ""

    def __init__(self, session, host, scale=1):
        self.session, self.host, self.scale = session, host, scale
        self.runtime = session.path("runtime")
        self.socket = f"{self.name}-{scale}"

    def command(self):
        raise NotImplementedError

    def environment(self):
        return {"DISPLAY": self.host, "XDG_RUNTIME_DIR": self.runtime}

    def setup(self, stack):
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.process = stack.enter_context(Process(
            self.session, self.socket, self.command(), env=self.environment()))
        self.await_ready()
        return self

    def await_ready(self):
        """Waits for the compositor's socket; a compositor that says more once it is ready
        waits for that instead."""
        path = os.path.join(self.runtime, self.socket)

        def listening():
            self.process.check_running()
            return os.path.exists(path)

        poll(listening, 10, f"{self.name} did not start")
