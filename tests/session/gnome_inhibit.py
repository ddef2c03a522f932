#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""GNOME keeps the screen on for the clock: gnome-session with its settings daemons (among
them gnome-settings-daemon's screen-saver proxy, which serves org.freedesktop.ScreenSaver to
programs and passes each inhibition on to gnome-session), on private session and system buses
with the clock on X11 beside them. gnome-session reports the session's idle inhibited (its flag
8) while a clock runs, through a switch with one inhibitor only, and no longer after "Detener",
nor after the clock is killed while running.

Usage: gnome_inhibit.py PROGRAM PRINTLAYOUT"""

import os
import shutil

from gi.repository import GLib

from accessibility import Bus
from clock import Clock, Layout
from desktops import SessionBus, X11Desktop
from harness import Failure, Process, Session, Setup, Skip, arguments, main, poll

MANAGER = ("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager")
# gnome-session's inhibition flag for the session's idle: the screen saver, blanking, locking.
IDLE = 8
# A session of no components of its own: gnome-session still starts the desktop's autostart
# programs, the settings daemons among them.
SESSION_FILE = "[GNOME Session]\nName=Tirvalend test\nRequiredComponents=\n"


class GnomeSession(Setup):
    """gnome-session, as GNOME's display manager would start it but without systemd, on the
    X server given; gives the session bus's address (system_bus: its private system bus),
    once gnome-session and the screen-saver proxy both answer there."""

    def __init__(self, session, display):
        self.session, self.display = session, display

    def setup(self, stack):
        private = self.private_folders()
        self.bus = stack.enter_context(SessionBus(self.session, env=private))
        # logind and systemd are not there to be had: gnome-session goes on without them, as
        # long as a system bus answers at all.
        self.system_bus = stack.enter_context(SessionBus(self.session, env=private,
                                                         name="system-dbus"))
        self.process = stack.enter_context(Process(self.session, "gnome-session", [
            "gnome-session", "--session=tirvalend", "--debug"], env={
                **private, "DISPLAY": self.display, "DBUS_SESSION_BUS_ADDRESS": self.bus,
                "DBUS_SYSTEM_BUS_ADDRESS": self.system_bus}))
        self.client = stack.enter_context(Bus(self.bus))
        for name in ("org.gnome.SessionManager", "org.freedesktop.ScreenSaver"):
            poll(lambda: self.client.has_owner(name) or self.ended(), 30,
                 f"{name} never came on the session bus")
        return self

    def ended(self):
        """Skips the test where gnome-session cannot run here at all (a release of it that
        demands systemd), saying why in its own last words."""
        status = self.process.popen.poll()
        if status is not None:
            last = self.process.output().strip().splitlines()[-3:]
            raise Skip(f"gnome-session ended with status {status}: " + " / ".join(last))
        return False

    def private_folders(self):
        folders = {f"XDG_{kind}_HOME": self.session.path(kind.lower())
                   for kind in ("CONFIG", "CACHE", "DATA")}
        folders["XDG_RUNTIME_DIR"] = self.session.path("runtime")
        os.makedirs(folders["XDG_RUNTIME_DIR"], mode=0o700)
        # gnome-session looks for sessions in the system's data folders only.
        shared = self.session.path("shared")
        os.makedirs(os.path.join(shared, "gnome-session", "sessions"))
        with open(os.path.join(shared, "gnome-session", "sessions", "tirvalend.session"),
                  "w") as file:
            file.write(SESSION_FILE)
        system = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
        folders["XDG_DATA_DIRS"] = f"{shared}:{system}"
        return folders

    def idle_inhibited(self):
        return self.client.call(*MANAGER, "IsInhibited", GLib.Variant("(u)", (IDLE,)))[0]

    def inhibitors(self):
        return self.client.call(*MANAGER, "GetInhibitors")[0]

    def await_idle_inhibited(self, wanted, when):
        poll(lambda: self.idle_inhibited() == wanted, 5,
             f"{when} gnome-session reported idle {'not ' if wanted else ''}inhibited")


def play(args):
    if not shutil.which("gnome-session"):
        raise Skip("gnome-session is not installed")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        gnome = session.enter(GnomeSession(session, desktop.display))
        clock = session.enter(Clock(session, desktop, [args.program], env={
            "QT_QPA_PLATFORM": "xcb", "DBUS_SESSION_BUS_ADDRESS": gnome.bus,
            "DBUS_SYSTEM_BUS_ADDRESS": gnome.system_bus}))
        if gnome.idle_inhibited():
            raise Failure("gnome-session reported idle inhibited before any move")

        clock.click(layout[layout.left_switch])
        gnome.await_idle_inhibited(True, "while the right clock ran")
        clock.click(layout[layout.right_switch])
        clock.click(layout[layout.left_switch])
        # Each press is handled before the next one: the last one's inhibitors are all there.
        gnome.await_idle_inhibited(True, "after two switches")
        if len(gnome.inhibitors()) != 1:
            raise Failure(f"after two switches gnome-session holds {len(gnome.inhibitors())} "
                          "inhibitors, not one")
        clock.click(layout[layout.stop_button])
        gnome.await_idle_inhibited(False, 'after "Detener"')

        clock.click(layout[layout.left_switch])
        gnome.await_idle_inhibited(True, "while the right clock ran again")
        clock.process.popen.kill()
        gnome.await_idle_inhibited(False, "after the clock was killed while running")
    return ("gnome-session's idle inhibited from the first move to Detener, through switches "
            "with one inhibitor, and given back when the clock was killed")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
