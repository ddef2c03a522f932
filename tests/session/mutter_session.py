#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock on mutter, GNOME's compositor, shown in a window of the test's own Xvfb with
a monitor at scales 1 and 2, with Xwayland beside it, the clock started as a session starts it
(WAYLAND_DISPLAY and DISPLAY set, no QT_QPA_PLATFORM). At each scale it must come up natively,
offered no decoration of mutter's, with its client area of 479x281 logical pixels under its own
title strip, which holds one control, the close box, at its right end; "Detener" sharp; every
button takes a click where it is drawn; mutter's maximise and full-screen keys and its resize
drag leave its size and strip as they were, any configure answered by an acknowledgement and a
commit at once; the close box ends it with status 0. The buttons also take their clicks with
QT_SCALE_FACTOR=1.5. Screenshots are left in SCREENSHOT_DIR.

mutter 49 on has no nested mode: there mutter runs headless and its development kit (mutter
--devkit) is the window in the test's Xvfb, drawing mutter's pointer into what it shows
(desktops.DevkitMutter). A mutter with neither is skipped. mutter tells no client where it put
its window: the pointer finds it, as the clock hears it; what the clock was asked and answered,
its protocol dump says.

Usage: mutter_session.py PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]"""

from clock import Layout
from desktops import Mutter, WaylandDesktop
from harness import Failure, Session, Skip, arguments, main, run_to_end
from kwin_session import NativeRun
from nativewindow import NativeWindow

# A dummy monitor at 150 % needs mutter's experimental scale-monitor-framebuffer, and mutter 43
# then shows its nested output at the logical size; the kit draws at GTK's scale, a whole one:
# only whole scales are tried.
SCALES = (1, 2)
SHOWN = {"--nested": "nested", "--devkit": "headless, shown by its development kit"}


class MutterWindow(NativeWindow):
    """The clock's window where the pointer finds it on mutter's output, each search a logical
    pixel away from the last one's, so that its first move is a move; where mutter's pictures
    show its pointer, the clicks wait for it to show."""

    shift = 0

    def __init__(self, desktop, clock, layout, qt_scale=1):
        super().__init__(desktop, clock, layout, qt_scale)
        self.pointer_in_pictures = desktop.compositor.POINTER_IN_PICTURES

    def origin(self):
        self.shift = 1 - self.shift

        def probe(x, y):
            heard = self.clock.hear_pointer_at(x + self.shift, y + self.shift)
            return heard and (heard[0] - self.shift, heard[1] - self.shift)

        return self.compositor.window_origin(self.clock.process.popen.pid, probe)


class MutterRun(NativeRun):
    """The clock natively on mutter at a scale."""

    def check_no_decoration(self):
        """mutter draws no title bar for a Wayland window: it offers none."""
        offered = {message.args[1] for message in self.clock.protocol().select(
            "wl_registry", "global", request=False)}
        if "zxdg_decoration_manager_v1" in offered:
            raise Failure("mutter offers server-side decorations")

    def press(self, *keys):
        return lambda: self.desktop.x.tap_keys(*keys)

    def drag_to_resize(self):
        """mutter resizes a window dragged with its key held and its button."""
        mutter, x, window = self.compositor, self.desktop.x, self.window
        x.move_pointer(*window.point(window.client, 400, 240))
        x.hold_key(mutter.RESIZE_KEY)
        x.hold_button(mutter.RESIZE_BUTTON)
        x.move_pointer(*window.point(window.client, 460, 280))
        x.hold_button(mutter.RESIZE_BUTTON, down=False)
        x.hold_key(mutter.RESIZE_KEY, down=False)

    def play(self):
        self.check_no_decoration()
        self.check_window()
        self.request("maximise", self.press(*self.compositor.MAXIMISE_KEYS))
        self.request("fullscreen", self.press(*self.compositor.FULLSCREEN_KEYS))
        look = self.request("resize", self.drag_to_resize)
        self.close(look)


def natively(args, layout, kind, scale):
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, kind, scale))
        run = MutterRun(session, args, layout, desktop, MutterWindow)
        run.play()
        if scale == 1:
            run.qt_scaled()


def play(args):
    if Mutter.missing():
        raise Skip(f"not installed: {', '.join(Mutter.missing())}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        version = run_to_end(session, "mutter-version", ["mutter", "--version"], 30)[1]
        version = version.splitlines()[0]
        kind = Mutter.kind(session)
    if kind is None:
        raise Skip(f"{version} has neither a nested mode (--nested) nor a development kit "
                   "(--devkit) to show it in an Xvfb")
    if kind.missing():
        raise Skip(f"not installed: {', '.join(kind.missing())}")
    print(f"mutter: {version}, {SHOWN[kind.OPTION]}")
    for scale in SCALES:
        natively(args, layout, kind, scale)
    return ("mutter at scales 1 and 2: native, close box only, size held, buttons clicked, "
            "closed with status 0; also with QT_SCALE_FACTOR=1.5")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout")))
