#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock in weston, a Wayland compositor, started as a Wayland desktop session starts
programs: WAYLAND_DISPLAY and Xwayland's DISPLAY set, no QT_QPA_PLATFORM. At 100 % and at 200 %
it must come up natively, at the output's buffer scale, with its client area of 479x281 logical
pixels, its own title strip holding one control, the close box, at its right end, and "Detener"
drawn sharp and black; every button takes a click where it is drawn; weston's maximise key,
pressed with the pointer still on "Detener", and its resize drag leave its size and strip as
they were, the clock drawing nothing as the pointer leaves the button while weston holds it
maximised, and each configure is answered by an acknowledgement and a commit within 300 ms of
the clock's own time; dragging the strip moves it, and the close box ends it with status 0
(nativewindow.py's checks). With Wayland alone it comes up natively too, asking for its one
size under its app id. Chosen by hand (QT_QPA_PLATFORM=xcb) it comes up through Xwayland, whose
window manager draws the title bar by the window's hints: close box only, one size that a
maximise or full-screen request does not change, and the close box ends it with status 0.

weston runs as a window of the test's own Xvfb, so that the real pointer and keys of that Xvfb
reach it as a seat's do, and its output is seen there. Where weston shows the clock's window
its own debug interface says (weston-debug's scene graph); what the clock asked and was asked,
its protocol dump.

Usage: weston_session.py PROGRAM APP_ID PRINTLAYOUT [SCREENSHOT_DIR]"""

import os

from Xlib import X

import picture
from clock import CAPTION, Layout, NativeClock
from desktops import WaylandDesktop, Weston, XwaylandWeston
from geometry import Rect
from harness import Failure, Session, Skip, arguments, main, poll
from nativewindow import NativeWindow, check_no_x11_window, inside, size_text
from wm_session import check_size_hints
from x11 import StateLog, XWindow

# The clock's own title strip on Wayland, around the client area: a 28-pixel strip above and a
# one-pixel frame on the other sides (left, top, right, bottom), in logical pixels. Written out
# here rather than taken from printlayout, so that a wrong number there is caught.
FRAME = (1, 28, 1, 1)
# How long anything the test asks for may take to follow.
SECONDS = 10
SCALES = (1, 2)
# The states asked of weston's X11 window manager, and the state each grants.
STATE_REQUESTS = ((("maximized_vert", "maximized_horz"), "MAXIMIZED"),
                  (("fullscreen",), "FULLSCREEN"))


class SizeLog:
    """Every size the window manager has given a window since the log began, as the X server
    tells of each (ConfigureNotify)."""

    def __init__(self, x, window):
        self.window, self.seen = window, []
        x.watch(window.id)
        x.listeners.append(self.heard)

    def heard(self, event):
        if event.type == X.ConfigureNotify and event.window.id == self.window.id:
            self.seen.append((event.width, event.height))


def request_and_expect_handed_back(x, clock, window, logs, request, state, size):
    """Asks weston's window manager for a state, which it grants whatever the hints say, and
    waits until it has and the clock has handed the state back, at its one size. The grant is
    told by the state, or, where the clock handed it back before the state was read, by the size
    weston gave the window with it: weston may write the state unchanged before it grants it,
    so that a change heard is no grant by itself."""
    states, sizes = logs
    seen_states, seen_sizes = len(states.seen), len(sizes.seen)

    def state_seen():
        return any(name.startswith(state) for seen in states.seen[seen_states:] for name in seen)

    def other_sizes():
        return ["%dx%d" % given for given in sizes.seen[seen_sizes:] if given != size]

    def granted():
        return state_seen() or other_sizes()

    x.request_state(window, "add", *request)
    x.wait(granted, SECONDS, f"weston never gave the window {state}: neither its state nor its "
           "size changed", idle=clock.check_running)

    def handed_back():
        return (not any(name.startswith(state) for name in window.states())
                and window.client_rect()[2:] == size)

    x.wait(handed_back, SECONDS, lambda: f"after {state} the window is "
           f"{window.client_rect().size_text()}, state: {sorted(window.states())}",
           idle=clock.check_running)
    seen = f"{state} seen" if state_seen() else f"given {other_sizes()[0]}"
    print(f"{','.join(request)}: weston granted it ({seen}), the clock handed it back, still "
          f"{window.client_rect().size_text()}")


def screenshot_once_drawn(desktop, size, path):
    """Saves a screenshot of weston's output once weston shows the window at a size, in logical
    pixels, and has drawn all it had to: its scene graph says so, its output repainting
    nothing."""
    weston = desktop.compositor

    def drawn():
        weston.process.check_running()
        graph = weston.scene_graph()
        shown = weston.toplevel_rect(CAPTION, graph)
        return shown is not None and shown[2:] == size and "repaint status: no repaint" in graph

    poll(drawn, SECONDS, "weston never showed the window drawn at %dx%d" % size)
    desktop.x.screenshot(save_as=path)


def through_xwayland(args, layout):
    """The clock chosen onto X11 by hand, through weston's Xwayland: found on that X server, with
    its hints, its size held and closed as weston's close box closes it."""
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, XwaylandWeston))
        weston = desktop.compositor
        x = weston.x
        clock = session.start("clock-xcb", [args.program], env={
            **weston.client_environment(), "DISPLAY": weston.xwayland, "QT_QPA_PLATFORM": "xcb"})
        window = x.find_window(CAPTION, 20, idle=clock.check_running)
        # Xwayland's root window shows none of its windows: the window's own picture does. A
        # window not yet painted is one flat colour, the clock's wooden case has hundreds.
        x.watch_drawing(window)
        x.wait(lambda: picture.colour_count(window.picture()) > 64, SECONDS,
               "the window was never painted", idle=clock.check_running)
        # Came up through Xwayland: the window is an X11 window of this very process.
        if window.cardinals("_NET_WM_PID") != [clock.popen.pid]:
            raise Failure(f"the X11 window is not the clock's: its _NET_WM_PID is "
                          f"{window.cardinals('_NET_WM_PID')}, the clock's {clock.popen.pid}")
        print(f"platform: xcb through Xwayland on {weston.xwayland} (window manager: "
              f"{weston.wm_title})")
        size = tuple(layout.client_size)
        if window.client_rect()[2:] != size:
            raise Failure(f"client area is {window.client_rect().size_text()}, not %dx%d" % size)
        check_size_hints(window, *size)
        print(f"hints: {window.cardinals('_MOTIF_WM_HINTS')} (Motif); minimum = maximum = "
              "%dx%d" % size)
        supported = XWindow(x, x.root.id).atoms("_NET_SUPPORTED")
        print(f"weston's window manager supports: {', '.join(supported)}")
        # The window as weston shows it, in the frame it draws: weston's window manager passes
        # the requests below on to its shell, which has the window once it shows it.
        frame = poll(lambda: weston.toplevel_rect(CAPTION), SECONDS,
                     "weston's scene graph shows no window Tirvalend")

        logs = StateLog(x, window), SizeLog(x, window)
        for request, state in STATE_REQUESTS:
            request_and_expect_handed_back(x, clock, window, logs, request, state, size)
        screenshot_once_drawn(desktop, frame[2:],
                              os.path.join(args.shots, "tirvalend-weston-xwayland.png"))

        # weston's window manager takes no _NET_CLOSE_WINDOW: its close box asks the client.
        x.ask_to_close(window)
        status = clock.wait(SECONDS, "the clock did not end on close")
        if status != 0:
            raise Failure(f"the clock ended with status {status}")
        print("closed with status 0")


def surface_size(layout):
    width, height = layout.client_size
    return width + FRAME[0] + FRAME[2], height + FRAME[1] + FRAME[3]


def wayland_alone(args, layout):
    """The clock on a weston without Xwayland: natively, asking for its one size (the client
    area with the strip), under its app id and title."""
    with Session() as session:
        desktop = session.enter(WaylandDesktop(session, Weston))
        clock = session.enter(NativeClock(session, desktop, args.program, "clock-wayland"))
        # Up once it attached its first buffer: its title, sizes and app id were sent before.
        log = clock.protocol()
        window = log.window()
        asked = {(message.method, message.args)
                 for message in log.select("xdg_toplevel", request=True, object_id=window.toplevel)}
        surface = surface_size(layout)
        for request in (("set_min_size", surface), ("set_max_size", surface),
                        ("set_app_id", (args.app_id,)), ("set_title", (CAPTION,))):
            if request not in asked:
                raise Failure(f"the window never asked xdg_toplevel.{request[0]}{request[1]}")
        print("Wayland only: platform wayland; asked for min = max = %dx%d (the client area "
              "with the strip), app id %s" % (*surface, args.app_id))
        screenshot_once_drawn(desktop, surface,
                              os.path.join(args.shots, "tirvalend-weston-wayland.png"))


# What the protocol dump shows, counted, for the waits on what weston asked and the clock
# answered: configures of the window with a size, configures of any kind, the clock's hand-backs
# of the maximised state, modifier keys held as the clock hears them, the clock's requests to
# move the window, and the pointer leaving it, as weston's move grab takes it.
SIZED = ("did weston ask the window for a size", lambda log, window: len(
    [configure for configure in window.configures() if configure.width]))
CONFIGURED = ("did weston configure the window", lambda log, window: len(window.configures()))
UNMAXIMISED = ("did the clock hand the maximised state back", lambda log, window: len(
    log.select("xdg_toplevel", "unset_maximized", True, window.toplevel)))
HELD = ("did a held modifier key reach the clock", lambda log, window: len(
    [message for message in log.select("wl_keyboard", "modifiers", False) if message.args[1]]))
MOVES = ("did the clock ask weston to move the window", lambda log, window: len(
    log.select("xdg_toplevel", "move", True, window.toplevel)))
GRABBED = ("did weston's move grab take the pointer from the clock", lambda log, window: len(
    log.select("wl_pointer", "leave", False)))


class WestonWindow(NativeWindow):
    """The clock's window where weston's scene graph puts it; weston draws its pointer into
    its output."""

    pointer_in_pictures = True

    def origin(self):
        shown = self.compositor.toplevel_rect(CAPTION)
        return shown and shown[:2]


class NativeRun:
    """The clock natively on weston at a scale, with Xwayland beside it as on a desktop; places
    are in the output's logical pixels unless said to be device pixels."""

    def __init__(self, session, args, layout, scale):
        self.session, self.args, self.layout, self.scale = session, args, layout, scale
        self.desktop = session.enter(WaylandDesktop(session, XwaylandWeston, scale))
        self.weston, self.x = self.desktop.compositor, self.desktop.x
        # The pointer waits in the panel's corner, out of the screenshot's way.
        self.x.move_pointer(0, 0)
        self.clock = session.enter(NativeClock(session, self.desktop, args.program,
                                               f"clock-{scale}",
                                               env={"DISPLAY": self.weston.xwayland}))
        self.window = WestonWindow(self.desktop, self.clock, layout)

    def shot(self, suffix=""):
        return os.path.join(self.args.shots, f"tirvalend-weston-native-{self.scale}{suffix}.png")

    def say(self, text):
        print(f"scale {self.scale}: {text}")

    def count(self, what):
        log = self.clock.protocol()
        return what[1](log, log.window())

    def await_more(self, what, before):
        """Waits until the protocol dump shows more of what than a count from before."""

        def more():
            self.clock.process.check_running()
            return self.count(what) > before

        poll(more, SECONDS, f"scale {self.scale}: never {what[0]}")

    def device(self, length):
        return length * self.scale

    def shown(self):
        """Where weston shows the window, once it does: sets surface and client (Rects)."""
        self.clock.process.check_running()
        surface = self.weston.toplevel_rect(CAPTION)
        if surface is None:
            return None
        self.surface = surface
        left, top, right, bottom = FRAME
        self.client = Rect(surface.left + left, surface.top + top,
                           surface.width - left - right, surface.height - top - bottom)
        return surface

    def check_window(self):
        """Native, at the output's scale, the client area with the strip, as weston shows it;
        seen there with its one control at the strip's end, "Detener" sharp. Gives the look."""
        check_no_x11_window(self.weston.x)
        window = self.clock.protocol().window()
        if window.buffer_scale() != self.scale:
            raise Failure(f"the window's buffer scale is {window.buffer_scale()} on an output of "
                          f"scale {self.scale}")
        poll(self.shown, SECONDS, "weston's scene graph shows no window Tirvalend")
        expected = surface_size(self.layout)
        if self.surface[2:] != expected:
            raise Failure(f"the window is {self.surface.size_text()} logical pixels, not "
                          "%dx%d: the client area with the strip" % expected)
        self.say(f"platform wayland (Xwayland on {self.weston.xwayland} unused), buffer scale "
                 f"{window.buffer_scale()}, client area {self.device(self.client.width)}x"
                 f"{self.device(self.client.height)} device pixels, title strip "
                 f"{self.client.top - self.surface.top} logical pixels")
        look = self.window.look(self.shot())
        self.say(f"title strip: {look.strip}")
        found = self.window.check_label(look)
        self.say(f"\"Detener\": median stroke edge {found.median} device pixels ({found.narrow} % "
                 f"of {found.edges} edges at most 1), darkest grey {found.darkest}")
        return look

    def check_maximise_and_resize(self):
        """weston's maximise key, which the clock hands back, and its resize drag, whose sizes
        the clock does not take: the window settles at its size and strip, every configure
        answered at once."""
        x = self.x
        sized, unmaximised = self.count(SIZED), self.count(UNMAXIMISED)
        since = self.window.configure_count()
        for key in ("Super_L", "Shift_L", "m"):
            x.hold_key(key)
        for key in ("m", "Shift_L", "Super_L"):
            x.hold_key(key, down=False)
        self.await_more(SIZED, sized)
        self.await_more(UNMAXIMISED, unmaximised)
        # The Super key held, the right button pressed on the window's lower right third (which
        # edges move depends on the third), and the pointer moved.
        client = self.client
        point = (self.device(client.left + client.width * 5 // 6),
                 self.device(client.top + client.height * 5 // 6))
        x.move_pointer(*point)
        held = self.count(HELD)
        x.hold_key("Super_L")
        self.await_more(HELD, held)
        self.check_hover_held()
        configured = self.count(CONFIGURED)
        x.hold_button(3)
        self.await_more(CONFIGURED, configured)
        sized = self.count(SIZED)
        x.move_pointer(point[0] + self.device(60), point[1] + self.device(40))
        self.await_more(SIZED, sized)
        x.hold_button(3, down=False)
        x.hold_key("Super_L", down=False)
        look = self.window.after_request("maximise and resize", since,
                                         self.shot("-resized"))
        timing = self.window.check_answers(since)
        self.say(f"maximise and resize asked by weston: {self.window.asked_since(since)}; the "
                 f"window is {size_text(look.surface)}; strip: {look.strip}; the slowest answer "
                 f"to a configure took {timing.commit:.1f} ms, the clock's part "
                 f"{timing.clock:.1f} ms")

    def check_hover_held(self):
        """The pointer was on "Detener" as weston maximised the window, and has left it since the
        clock acknowledged that, with no configure from weston since (it sends none for the
        clock's hand-back alone): the button drawn again without its hover is in no frame yet,
        as weston 10 ends a client whose frame has not the maximised size."""
        log = self.clock.protocol()
        window = log.window()
        ack, last = window.acks()[-1], window.configures()[-1]
        if last.serial != ack.serial or not last.width:
            raise Failure(f"weston configured the window again ({last}) before the pointer left "
                          "\"Detener\": the maximised state was never held")
        before = [event for event in log.pointer_events() if event.index < ack.index]
        button = self.layout[self.layout.stop_button].moved(*FRAME[:2])
        if not before or not inside((before[-1].x, before[-1].y), button):
            raise Failure(f"the pointer was not on \"Detener\" ({button}) as weston maximised "
                          f"the window, but at {before[-1][3:] if before else None}")
        left = [event for event in log.pointer_events() if event.index > ack.index]
        if not left:
            raise Failure("the clock never heard the pointer leave \"Detener\"")
        committed = [commit for commit in window.commits() if commit.index > ack.index]
        if committed:
            raise Failure("the clock committed a frame while weston held it maximised")
        self.say(f"the pointer left \"Detener\" {left[0].time - ack.time:.1f} ms after the "
                 f"clock acknowledged weston's maximised configure ({last.width}x{last.height}); "
                 "no frame since")

    def check_drag(self):
        """A drag on the strip moves the window, towards the middle of the output. Once weston
        shows it moved, it has also had every frame the clock sent before: its size stands.
        Gives the window seen where it moved."""
        self.shown()
        surface, client = self.surface, self.client
        dx = 40 if surface.left + surface.width // 2 < 400 else -40
        dy = 30 if surface.top < 200 else -30
        start = (self.device(client.left + client.width // 4),
                 self.device((surface.top + client.top) // 2))
        expected = surface.moved(dx, dy)
        moves, grabbed = self.count(MOVES), self.count(GRABBED)
        self.x.move_pointer(*start)
        self.x.hold_button(1)
        self.await_more(MOVES, moves)
        # weston may take the pointer's next move before the clock's request: the drag starts
        # once its grab has.
        self.await_more(GRABBED, grabbed)
        self.x.move_pointer(start[0] + self.device(dx), start[1] + self.device(dy))
        self.x.hold_button(1, down=False)
        try:
            poll(lambda: self.shown() == expected, SECONDS, "")
        except Failure:
            self.clock.process.check_running()
            raise Failure(f"after the drag the window is at {self.surface}, not {expected} "
                          f"(was {surface})") from None
        look = self.window.look(self.shot("-dragged"))
        self.say(f"dragged by {dx},{dy} on the strip: moved so, still "
                 f"{self.surface.size_text()} with a client area of {self.client.size_text()}; "
                 f"strip: {look.strip}")
        return look

    def check_buttons(self):
        """Each button clicked where it is drawn does what it does. Clicked before weston's
        maximise key: the pointer stays on "Detener", and leaves it as the clock waits for
        weston to take the maximised state back."""
        self.window.check_buttons()
        self.say("a click on each of the three buttons did what it does")

    def close(self, look):
        """The close box, where the window was last seen, ends the clock with status 0."""
        self.window.close_by_box(look)
        self.say("the close box ended the clock with status 0")


def natively(args, layout, scale):
    with Session() as session:
        run = NativeRun(session, args, layout, scale)
        run.check_window()
        run.check_buttons()
        run.check_maximise_and_resize()
        run.close(run.check_drag())


def play(args):
    missing = XwaylandWeston.missing()
    if missing:
        raise Skip(f"not installed: {', '.join(missing)}")
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
    through_xwayland(args, layout)
    wayland_alone(args, layout)
    for scale in SCALES:
        natively(args, layout, scale)
    return ("native at scales 1 and 2 beside Xwayland: sharp, close box only, buttons clicked, "
            "size held, nothing drawn while maximised, configures answered, moved, status 0; "
            "Wayland alone works; Xwayland when chosen: close-only hints, size held, status 0")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "app_id", "printlayout")))
