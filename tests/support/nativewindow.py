# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The clock's own window on a Wayland compositor, checked as a player sees and uses it, on any
compositor a test runs (desktops.WaylandDesktop): shown at its logical size under its own title
strip, whose one control, the close box, sits at its right end; "Detener" drawn sharp; every
button taking a click where it is drawn; a compositor's request leaving its size and strip as
they were; every configure answered at once; the close box ending it with status 0; and all of
that again with QT_SCALE_FACTOR=1.5 (qt_scaled_run).

What the compositor showed is read from screenshots of the test's Xvfb; what it asked of the
clock and what the clock answered, from the clock's own protocol dump (wayland.py); where the
window is, from the compositor where it says so (NativeWindow.origin). Places called logical are
the compositor's; client places are the clock's own pixels in its client area, printlayout's,
which a Qt scale makes larger. Every check fails with a harness.Failure that says what was seen.

A test makes a NativeWindow of the clock it started (clock.NativeClock) and calls: look() first
(which also keeps the window's size and states as its own), check_label() on what it gives, and
check_buttons(); for each request of the compositor's, configure_count() before it, and
after_request() and check_answers() after; and last close_by_box() with the latest look. Alone,
check_no_x11_window() on the compositor's Xwayland. A compositor with more to say overrides
origin() and applied(), or sets pointer_in_pictures, in a subclass, which qt_scaled_run takes
too."""

import collections

import picture
from clock import CAPTION, NativeClock
from geometry import Rect, round_half_up
from harness import Failure, poll
from x11 import BAD_WINDOW, XWindow

# How long anything the test asks for may take to follow.
SECONDS = 10
# The longest the clock may take, in milliseconds, over its answer to a configure of the
# compositor's, an acknowledgement and a commit: well before its next tick, which would commit
# anyway, and short of what a player would notice. 1-2 ms on an idle machine, up to about 100 ms
# at scale 2 in a Debian 13 root with both cores loaded.
ANSWER_MS = 300
# How long the answers to a request's configures may take to come at all, before those missing
# fail the test.
ANSWER_SECONDS = 3
# How long a stopped clock is watched for a change: past its next tick.
STILL_SECONDS = 1.5
# How far before the strip's right end, in client pixels, its one control may end.
STRIP_END = 12

Timing = collections.namedtuple("Timing", "commit clock")
Timing.__doc__ = """The longest times, in milliseconds, over the configures of a request: from a
configure to the commit that answered it, and the clock's own part of that (see clock_part)."""
Look = collections.namedtuple("Look", "shot surface client close strip")
Look.__doc__ = """What a look at the window found: the screenshot (PIL), the surface and the
client area as they are shown (Rects, logical pixels; the client area's origin as the picture
has it), the middle of the close box (device pixels), and the strip's control as text."""


def size_text(rect):
    """A Rect's size as WIDTHxHEIGHT, fractions only where it has them."""
    return "%gx%g" % tuple(rect[2:])


def x11_windows_captioned(x, caption):
    """The windows of an X server (x11.XDisplay) captioned so, wherever they are in its tree."""
    found, pending = [], [x.root]
    while pending:
        try:
            children = pending.pop().query_tree().children
        except BAD_WINDOW:
            continue
        found += [child.id for child in children if XWindow(x, child.id).caption() == caption]
        pending += children
    return found


def check_no_x11_window(xwayland):
    """Fails if the clock opened an X11 window on the compositor's Xwayland (an XDisplay) too."""
    if x11_windows_captioned(xwayland, CAPTION):
        raise Failure(f"the clock opened an X11 window on Xwayland ({xwayland.name}) too")


def inside(point, rect):
    """Whether a point lies in a Rect."""
    return (rect.left <= point[0] < rect.left + rect.width
            and rect.top <= point[1] < rect.top + rect.height)


def dark(colour):
    """Black, or nearly so where a compositor scales a picture to a fractional scale and blends
    its edges: no part above 64."""
    return colour is not None and max(colour) <= 64


class NativeWindow:
    """The clock's native window (clock.NativeClock) on a Wayland desktop
    (desktops.WaylandDesktop), its client pixels drawn at qt_scale logical pixels each."""

    # Whether the compositor draws its pointer into what it shows (a subclass says so): a
    # region is then first seen with the pointer over it, so that the pointer's arrival is not
    # taken for a click's effect.
    pointer_in_pictures = False

    def __init__(self, desktop, clock, layout, qt_scale=1):
        self.desktop, self.clock, self.layout = desktop, clock, layout
        self.x, self.compositor = desktop.x, desktop.compositor
        self.qt_scale = qt_scale
        self.client = None
        # The surface's size and the bytes of states of the last sized configure, at the first
        # look: what every request is to leave as it was.
        self.initial = None
        # The compositor draws its output into its window of the Xvfb: that drawing wakes the
        # waits on what the screen shows.
        self.x.watch_drawing(XWindow(self.x, self.x.root.id))

    # What a compositor may say better, in a subclass.
    def origin(self):
        """Where the compositor shows the top left corner of the clock's surface, in logical
        pixels, or None while it shows none: by default the compositor's window_origin."""
        return self.compositor.window_origin(self.clock.process.popen.pid,
                                             self.clock.hear_pointer_at)

    def applied(self):
        """True once the compositor shows every change of layout it has made, and takes the
        pointer to the window where it shows it; always, unless a compositor can say."""
        return True

    # Places.
    def point(self, client, x, y):
        """A point of the client area (client pixels), in device pixels, the client area where
        the Rect client (logical) puts it."""
        return self.desktop.device(client.left + x * self.qt_scale, client.top + y * self.qt_scale)

    def length(self, length):
        """A length in client pixels, in device pixels."""
        return round_half_up(length * self.qt_scale * self.desktop.scale)

    def device_rect(self, rect):
        """A Rect of the client area (client pixels), in device pixels, where it was last seen."""
        left, top = self.point(self.client, rect.left, rect.top)
        return Rect(left, top, self.length(rect.width), self.length(rect.height))

    def protocol_window(self):
        self.clock.process.check_running()
        return self.clock.protocol().window()

    def configure_count(self):
        """How many configures the compositor has sent the window: given to after_request and
        check_answers, it leaves out those before a request."""
        return len(self.protocol_window().configures())

    # The window as shown.
    def located(self, window):
        """Where the window is shown by the compositor's word: its surface and its client area,
        in logical pixels; None while the compositor shows none."""
        size, origin = window.surface_size(), self.origin()
        if size is None or origin is None:
            return None
        left, top, right, bottom = (margin * self.qt_scale for margin in self.layout.strip_margins)
        surface = Rect(origin[0], origin[1], *size)
        return surface, Rect(surface.left + left, surface.top + top,
                             surface.width - left - right, surface.height - top - bottom)

    def refined(self, shot, client):
        """The client area moved to where a screenshot shows the left dial's dark outline and
        white face begin, searched for within 12 device pixels across and down: a pointer that
        found the window, or a compositor's whole pixels, place it roughly. None where the
        screenshot shows no dial there."""
        dial = self.layout["left_dial"]
        x, y = self.point(client, dial.left, dial.top + dial.height // 2)
        across = picture.dark_to_light(shot, 25, 1, x - 12, y)
        x, y = self.point(client, dial.left + dial.width // 4, dial.top)
        down = picture.dark_to_light(shot, 1, 25, x, y - 12)
        if across is None or down is None:
            return None
        return client.moved((across - 12) / self.desktop.scale, (down - 12) / self.desktop.scale)

    def shows_clock(self, shot, client):
        """True when a screenshot shows the white of the left dial where the client area has it,
        and its dark outline just left of it. At a fractional scale the one-pixel outline covers
        a device pixel and a half: where it rounds onto its blended half, the dark one is the
        device pixel left of it."""
        dial = self.layout["left_dial"]
        face = self.point(client, dial.left + dial.width // 2, dial.top + dial.height - 10)
        x, y = self.point(client, dial.left - 1, dial.top + dial.height // 2)
        return (picture.pixel(shot, *face) == (255, 255, 255)
                and (dark(picture.pixel(shot, x, y)) or dark(picture.pixel(shot, x - 1, y))))

    def client_size_right(self, client):
        """The client area is the clock's, Qt rounding its size at a Qt scale to whole pixels."""
        return (round_half_up(client.width / self.qt_scale),
                round_half_up(client.height / self.qt_scale)) == self.layout.client_size

    def seen(self):
        """The window located, and a screenshot that shows it painted there at its size, taken
        while the compositor asked it nothing new and its surface kept its size: a look across
        a change is taken again. Gives (shot, surface, client), shot None where not so seen."""
        window = self.protocol_window()
        configures, size = len(window.configures()), window.surface_size()
        found = self.located(window)
        if found is None:
            return None, None, None
        surface, client = found
        shot = self.x.screenshot()
        moved = self.refined(shot, client)
        after = self.protocol_window()
        if (moved is None or not self.shows_clock(shot, moved)
                or len(after.configures()) != configures or after.surface_size() != size):
            return None, surface, client
        return shot, surface, moved

    def look(self, path):
        """Finds the window as the compositor shows it, at the clock's size, and checks its title
        strip; keeps the screenshot at path and gives a Look. A size asked for by the compositor
        may show for a frame before the clock gives its own back (Qt 6.8 takes sway's resize for
        a frame): a wrong size fails only once it stays. The first look keeps the window's size
        and states as its own, for after_request."""
        poll(lambda: self.protocol_window() and self.applied(), SECONDS,
             "the compositor never applied its new layout")
        last = {}

        def shown():
            last["shot"], last["surface"], last["client"] = self.seen()
            return last["shot"] is not None and self.client_size_right(last["client"])

        try:
            self.x.wait(shown, SECONDS, "", idle=self.clock.process.check_running)
        except Failure:
            self.fail_unseen(last, path)
        last["shot"].save(path)
        self.client = last["client"]
        look = self.check_strip(last["shot"], last["surface"], self.client)
        if self.initial is None:
            window = self.protocol_window()
            self.initial = window.surface_size(), self.states(window)
        return look

    def fail_unseen(self, last, path):
        client = last.get("client")
        if client is None:
            raise Failure("the compositor shows no window of the clock")
        self.x.screenshot(save_as=path)
        if not self.client_size_right(client):
            raise Failure(f"the client area is {size_text(client)} logical pixels at a Qt scale "
                          f"of {self.qt_scale}")
        raise Failure(f"no clock where its window is (surface {last['surface']}), see {path}")

    def check_strip(self, shot, surface, client):
        """Right of the caption, in the strip inside the frame: one control, ending near the
        strip's right end. The band stops a device pixel short of the frame, which a fractional
        scale blends into the column before. Gives the Look."""
        width = self.layout.client_size[0]
        left = self.point(client, width * 2 // 3, 0)[0]
        right = self.point(client, width, 0)[0] - 2
        strip = self.layout.strip_margins[1]
        top = self.desktop.device(client.left, client.top - (strip - 1) * self.qt_scale)[1] + 1
        bottom = self.point(client, 0, 0)[1] - 1
        controls = picture.controls(shot, right - left, bottom - top, left, top)
        if len(controls) != 1:
            raise Failure(f"the title strip holds {len(controls)} controls right of its caption, "
                          f"at device columns {controls or 'none'}")
        first, last = controls[0]
        if right - last > self.length(STRIP_END):
            raise Failure(f"its one control ends {right - last} pixels before the strip's end")
        text = f"one control, device columns {first}-{last}, {right - last} px before its end"
        return Look(shot, surface, client, ((first + last) // 2, (top + bottom) // 2), text)

    def check_label(self, look, sharp=True):
        """Measures "Detener" in a look's screenshot and gives the figures (picture.Sharpness);
        with sharp, fails unless its median stroke edge is at most a device pixel and its ink
        black."""
        button = self.layout[self.layout.stop_button]
        left, top = self.point(look.client, button.left + button.width // 10,
                               button.top + button.height // 5)
        found = picture.sharpness(look.shot, self.length(button.width - button.width // 5),
                                  self.length(button.height - 2 * (button.height // 5)), left, top)
        if sharp and (found.median > 1 or found.darkest > 40):
            raise Failure(f"\"Detener\" is blurred: median stroke edge {found.median} device "
                          f"pixels, darkest grey {found.darkest}")
        return found

    # The pointer and the buttons.
    def point_at(self, x, y):
        """Moves the real pointer to a point of the Xvfb, in device pixels, and waits until the
        clock hears of the move: the compositor handles its input in order, and some pass a
        move on only at their next frame, so that a click sent before would land where the
        pointer was."""
        pointer = self.x.root.query_pointer()
        if (pointer.root_x, pointer.root_y) == (x, y):
            return
        before = len(self.clock.protocol().pointer_events())
        self.x.move_pointer(x, y)
        poll(lambda: len(self.protocol_window().log.pointer_events()) > before, SECONDS,
             f"the clock never heard of the pointer moving to {x},{y}")

    def click_at(self, x, y):
        self.point_at(x, y)
        self.x.click(x, y)

    def digest(self, rect):
        """A checksum of what a Rect of the client area shows now."""
        shot = self.x.screenshot(self.device_rect(rect))
        return picture.digest(shot, shot.width, shot.height, 0, 0)

    def await_change(self, rect, before, seconds, message):
        self.x.wait(lambda: self.digest(rect) != before, seconds, message,
                    idle=self.clock.process.check_running)

    def click_changes(self, button, rect, message):
        """Clicks a button, by its name, where it is drawn, and waits until a Rect of the client
        area shows other than it did with the pointer already over the button."""
        middle = self.layout[button].middle()
        target = self.point(self.client, *middle)
        before = self.digest(rect)
        self.point_at(*target)
        if self.pointer_in_pictures and inside(middle, rect):
            self.await_change(rect, before, SECONDS, f"the pointer never showed over {button}")
        before = self.digest(rect)
        self.x.click(*target)
        self.await_change(rect, before, SECONDS, message)

    def check_buttons(self):
        """A click on every button where it is drawn does what the button does: the left
        "Cambio" starts the right clock, the right "Cambio" the left one, and "Detener" takes the
        focus and stops it; the left clock, which was running, then stays as it is past its
        next tick."""
        layout = self.layout
        left, right = layout["left_fields"], layout["right_fields"]
        self.click_changes(layout.left_switch, right,
                           "a click on the left \"Cambio\" started no clock")
        self.click_changes(layout.right_switch, left,
                           "a click on the right \"Cambio\" started no clock")
        self.click_changes(layout.stop_button, layout[layout.stop_button],
                           "a click on \"Detener\" did not reach it")
        still = self.digest(left)
        try:
            self.await_change(left, still, STILL_SECONDS, "")
        except Failure:
            self.clock.process.check_running()
            return
        raise Failure("the left clock went on after a click on \"Detener\"")

    def close_by_box(self, look):
        """Clicks the strip's one control, where a look found it, and expects the clock to end
        with status 0."""
        self.click_at(*look.close)
        status = self.clock.process.wait(SECONDS, "the clock did not end on its close box")
        if status != 0:
            raise Failure(f"the clock ended with status {status}")

    # A compositor's requests.
    @staticmethod
    def states(window):
        """The bytes of states of the last configure that came with a size."""
        sized = [configure for configure in window.configures() if configure.width is not None]
        return sized[-1].states if sized else None

    def settled(self, any_states):
        """True once the clock has acknowledged the latest configure and committed since, that
        configure gives the window the states it had at first (unless any_states: sway's tiling,
        which no window can refuse), and its last frame and window geometry have its first size:
        any size or state it was given has been handed back. Qt 6.8 on sway may first take a
        size asked for, and give its own back a frame later."""
        window = self.protocol_window()
        configures, acks, commits = window.configures(), window.acks(), window.commits()
        size, states = self.initial
        geometry = window.window_geometry()
        return (configures and acks and acks[-1].serial == configures[-1].serial
                and commits and commits[-1].index > acks[-1].index
                and (any_states or self.states(window) == states)
                and window.surface_size() == size
                and (geometry is None or tuple(geometry[2:]) == tuple(size)))

    def asked_since(self, since):
        """What the compositor asked for since a configure count, as text."""
        asked = sorted({(configure.width, configure.height, configure.states)
                        for configure in self.protocol_window().configures()[since:]
                        if configure.width is not None})
        return "; ".join(f"{w}x{h} (states: {states} bytes)" for w, h, states in asked) or "nothing"

    def after_request(self, name, since, path, any_states=False):
        """After a request of the compositor's, which asked the window something since a
        configure count: waits until the window is settled, then looks at it again as look()
        does, its screenshot kept at path; gives the Look. The answer is committed at once,
        without the pointer or anything else that would make the clock paint."""
        try:
            poll(lambda: self.settled(any_states), SECONDS, "")
        except Failure:
            window = self.protocol_window()
            configures, acks = window.configures(), window.acks()
            raise Failure(
                f"after {name} the window did not settle: the last configure "
                f"{configures[-1] if configures else None}, the last ack "
                f"{acks[-1].serial if acks else None}, window geometry {window.window_geometry()}, "
                f"surface {window.surface_size()}, not {self.initial[0]} with "
                f"{self.initial[1]} bytes of states") from None
        return self.look(path)

    def answers(self, since):
        window = self.protocol_window()
        return window, [window.answer(configure.serial)
                        for configure in window.configures()[since:]]

    def check_answers(self, since):
        """Every configure since a configure count followed by an ack of it or of a later one
        (xdg-shell lets a client acknowledge only the latest of several) and a commit after that
        ack, the clock's own part of each within ANSWER_MS: what the clock controls, read from
        its own log, whatever the compositor does after. Gives the Timing."""

        def answered():
            found = self.answers(since)
            return all(answer.commit for answer in found[1]) and found

        try:
            window, found = poll(answered, ANSWER_SECONDS, "")
        except Failure:
            window, found = self.answers(since)
        unanswered = [answer.configure.serial for answer in found if answer.commit is None]
        if unanswered:
            raise Failure(f"the clock left configures {unanswered} unanswered (an ack of them "
                          "or later and a commit)")
        timing = Timing(max((answer.delay for answer in found), default=0),
                        max((clock_part(window, answer) for answer in found), default=0))
        if timing.clock > ANSWER_MS:
            raise Failure(f"the clock took {timing.clock:.1f} ms over its answer to a configure, "
                          f"more than {ANSWER_MS}")
        return timing


def clock_part(window, answer):
    """The milliseconds the clock itself took over its answer to a configure (a
    wayland.Answer, committed): to acknowledge it or a later one, and to commit from the
    configure it acknowledged last before that commit. A compositor may take back a state that
    the clock may not commit in, and only a while after the clock asked it to: weston's
    maximised state, for one, whose frame must have the maximised size."""
    acks = [ack for ack in window.acks() if ack.index < answer.commit.index]
    applied = [configure for configure in window.configures() if configure.serial == acks[-1].serial]
    return max(answer.ack.time - answer.configure.time, answer.commit.time - applied[0].time)


def qt_scaled_run(session, desktop, program, layout, path, env=None, window=NativeWindow):
    """The clock on a desktop with QT_SCALE_FACTOR=1.5 (and env besides), as window (a
    NativeWindow class) sees it: its client area and strip, its buttons, and its close box
    ending it with status 0. Its screenshot is kept at path; gives the Look."""
    env = {**(env or {}), "QT_SCALE_FACTOR": "1.5"}
    with NativeClock(session, desktop, program, "clock-qt1.5", env=env) as clock:
        native = window(desktop, clock, layout, qt_scale=1.5)
        look = native.look(path)
        native.check_buttons()
        native.close_by_box(look)
    return look
