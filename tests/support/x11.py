# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The test's X server through python-xlib, in this process: waits woken by the server's own
events, windows found as the server creates, names and maps them, their places and properties,
pictures of the screen, requests to the window manager as a pager makes them, and the real
pointer (XTEST)."""

import os
import re
import select
import time

import Xlib.display
import Xlib.error
import Xlib.protocol.display
from PIL import Image
from Xlib import X, XK, Xatom
from Xlib.ext import damage, xtest
from Xlib.protocol import event as xevent

from geometry import Rect
from harness import Failure

# What a test hears of a window it watches: its mapping, moves and sizes, and its properties.
WINDOW_EVENTS = X.StructureNotifyMask | X.PropertyChangeMask
# How a client message reaches the window manager (EWMH).
TO_WINDOW_MANAGER = X.SubstructureRedirectMask | X.SubstructureNotifyMask
STATE_ACTIONS = {"remove": 0, "add": 1, "toggle": 2}
# _NET_MOVERESIZE_WINDOW's flags: width and height given, nothing else.
WIDTH_AND_HEIGHT = 1 << 10 | 1 << 11
BAD_WINDOW = (Xlib.error.BadWindow, Xlib.error.BadDrawable, Xlib.error.BadMatch)

# python-xlib keeps the extensions' request numbers and the classes of their events and errors
# in tables that all its connections share, each connection filling them in as it opens: with a
# second X server that numbers its extensions otherwise (Xwayland beside the test's Xvfb), the
# second fails to open, or requests to one go out with the other's numbers. Each connection
# gets tables of its own.
_open_connection = Xlib.protocol.display.Display.__init__


def _open_with_own_tables(connection, *args, **keys):
    connection.extension_major_opcodes = {}
    connection.event_classes = xevent.event_class.copy()
    connection.error_classes = Xlib.error.xerror_class.copy()
    _open_connection(connection, *args, **keys)


Xlib.protocol.display.Display.__init__ = _open_with_own_tables


class XDisplay:
    """One connection to the test's X server: its events, its windows, pictures of its screen
    and the real pointer."""

    # How long the server may say nothing before a wait calls its idle hook.
    IDLE_SECONDS = 0.25

    def __init__(self, name, authority=None):
        """name: the display's; authority: the file with the key to it, where it takes only
        those that have one (XAUTHORITY), as an Xwayland that a compositor starts may."""
        self.name, self.authority = name, authority
        self.listeners = []
        # The pings sent so far (see ping), each answer told from the others by its number.
        self.pings = 0

    def __enter__(self):
        # python-xlib reads the key from the file XAUTHORITY names as it connects, and only then.
        kept = os.environ.get("XAUTHORITY")
        if self.authority:
            os.environ["XAUTHORITY"] = self.authority
        try:
            self.display = Xlib.display.Display(self.name)
        except Xlib.error.DisplayError as error:
            raise Failure(f"cannot reach the X server {self.name}: {error}") from None
        finally:
            if kept is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = kept
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
        return self

    def __exit__(self, *failure):
        self.display.close()

    def atom(self, name):
        return self.display.intern_atom(name)

    def atom_name(self, atom):
        return self.display.get_atom_name(atom)

    def wait(self, condition, seconds, message, idle=None):
        """Returns the first true value of condition, asked at once and again after every batch
        of the server's events, for at most seconds; fails with message (or what a callable
        message says then). Calls idle whenever the server has said nothing for IDLE_SECONDS."""
        deadline = time.monotonic() + seconds
        while True:
            found = condition()
            if found:
                return found
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(message() if callable(message) else message)
            if not self.take_events(min(left, self.IDLE_SECONDS)) and idle:
                idle()

    def take_events(self, seconds):
        """Hands the listeners every event the server sends within seconds; true if any came."""
        if not self.display.pending_events():
            select.select([self.display], [], [], seconds)
        heard = False
        while self.display.pending_events():
            event = self.display.next_event()
            heard = True
            for listener in list(self.listeners):
                listener(event)
        return heard

    def watch(self, window_id):
        """Has the server tell this connection of a window's mapping, geometry and properties."""
        window = self.display.create_resource_object("window", window_id)
        window.change_attributes(event_mask=WINDOW_EVENTS,
                                 onerror=Xlib.error.CatchError(*BAD_WINDOW))
        return window

    def find_window(self, caption, seconds, idle=None):
        """Waits for a shown top-level window captioned exactly caption, or, given a compiled
        pattern, with a caption the whole pattern matches; see WindowFinder."""
        finder = WindowFinder(self, caption)
        self.listeners.append(finder.heard)
        try:
            return self.wait(finder.found, seconds,
                             f"no window captioned {getattr(caption, 'pattern', caption)} "
                             "appeared", idle)
        finally:
            self.listeners.remove(finder.heard)

    def watch_drawing(self, window):
        """Has the server report every drawing in a window (DAMAGE), so that a wait on what the
        window shows is woken by the drawing itself; gives the listener that takes the reports,
        to remove once the window is no longer looked at."""
        if not self.display.has_extension(damage.extname):
            raise Failure(f"the X server {self.name} has no DAMAGE extension")
        self.display.damage_query_version()
        watched = window.window.damage_create(damage.DamageReportNonEmpty)
        notify = self.display.extension_event.DamageNotify

        def rearm(event):
            if event.type == notify and event.damage == watched:
                self.display.damage_subtract(watched)

        self.listeners.append(rearm)
        return rearm

    def screen_rect(self):
        screen = self.display.screen()
        return Rect(0, 0, screen.width_in_pixels, screen.height_in_pixels)

    def screenshot(self, rect=None, save_as=None):
        """A picture (PIL, RGB) of the screen, or of a rectangle of it cut to the screen; kept
        in a file too where save_as names one."""
        whole = self.screen_rect()
        rect = rect or whole
        left, top = max(rect.left, 0), max(rect.top, 0)
        right = min(rect.left + rect.width, whole.width)
        bottom = min(rect.top + rect.height, whole.height)
        if right <= left or bottom <= top:
            raise Failure(f"{rect} is off the screen")
        shown = self.root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        if shown.depth != 24:
            raise Failure(f"the screen has depth {shown.depth}: the tests read depth 24 only")
        shot = Image.frombytes("RGB", (right - left, bottom - top), shown.data, "raw", "BGRX")
        if save_as:
            shot.save(save_as)
        return shot

    # The real pointer and keyboard, as a person uses them (XTEST): every input a test makes
    # goes through these.
    def move_pointer(self, x, y, delay=0):
        """Moves the real pointer to a point of the screen; given a delay, in milliseconds, the
        server itself waits that long before it takes the move (XTEST's delay), and takes
        nothing more of this connection's meanwhile."""
        xtest.fake_input(self.display, X.MotionNotify, time=delay, x=x, y=y)
        self.display.sync()

    def click(self, x, y, button=1, delay=0):
        """Moves the real pointer to a point of the screen and clicks there; given a delay, at a
        hand's pace: the server waits that long before the move (see move_pointer)."""
        self.move_pointer(x, y, delay)
        xtest.fake_input(self.display, X.ButtonPress, button)
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def tap_key(self, name):
        """Presses and releases a key, named by its keysym (Return, a, Shift_L, ...)."""
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not keycode:
            raise Failure(f"no key of the keyboard gives {name}")
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()

    def keycode(self, name):
        """The key that gives a keysym (by its name) in the keyboard's layout."""
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not keycode:
            raise Failure(f"no key of the keyboard gives {name}")
        return keycode

    def tap_keys(self, *names):
        """Types keys together, as a person types Shift+Tab: presses them in order, each named
        by its keysym, and releases them in the reverse order."""
        keycodes = [self.keycode(name) for name in names]
        for keycode in keycodes:
            xtest.fake_input(self.display, X.KeyPress, keycode)
        for keycode in reversed(keycodes):
            xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()

    def change_keymap(self, change, seconds):
        """Runs change, which gives the keyboard another layout (setxkbmap, say), and waits for
        the server to tell of the new keymap (MappingNotify), which this connection then learns:
        keys are typed by the names they have in the new layout from then on."""
        told = []

        def mapped(event):
            if event.type == X.MappingNotify and event.request == X.MappingKeyboard:
                self.display.refresh_keyboard_mapping(event)
                told.append(event)

        self.listeners.append(mapped)
        try:
            change()
            self.wait(lambda: told, seconds, "the X server never told of the new keymap")
        finally:
            self.listeners.remove(mapped)

    def give_keyboard(self, window, seconds, idle=None):
        """Gives a window the keyboard focus: asks the window manager as a pager does
        (_NET_ACTIVE_WINDOW) where one takes that, or sets it as a window manager would where
        none does; then waits, woken by the focus's moves, until the server has given it."""
        window.window.change_attributes(event_mask=WINDOW_EVENTS | X.FocusChangeMask,
                                        onerror=Xlib.error.CatchError(*BAD_WINDOW))
        if self.supports("_NET_ACTIVE_WINDOW"):
            # Source 2: a pager, which the window manager obeys rather than weighs.
            self.send_to_window_manager(window, "_NET_ACTIVE_WINDOW", 2, X.CurrentTime)
        else:
            window.window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
            self.display.flush()

        def focused():
            focus = self.display.get_input_focus().focus
            return getattr(focus, "id", focus) == window.id

        self.wait(focused, seconds, "the window did not take the keyboard", idle)

    def ping(self, window, seconds, idle=None):
        """Waits until the client of a window has handled every event the server sent it so far
        (the pointer's clicks, the keys): it answers a _NET_WM_PING (EWMH), which comes after
        them, once it has read them all in order."""
        # The answer comes to the root window, for structure or substructure listeners: Qt
        # sends it for the former, EWMH asks for the latter.
        mask = self.root.get_attributes().your_event_mask
        self.root.change_attributes(event_mask=mask | X.StructureNotifyMask)
        self.pings += 1
        token, ping, answers = self.pings, self.atom("_NET_WM_PING"), []

        def answered(event):
            if (event.type == X.ClientMessage and event.window.id == self.root.id
                    and list(event.data[1][:2]) == [ping, token]):
                answers.append(event)

        self.listeners.append(answered)
        try:
            message = xevent.ClientMessage(window=window.window,
                                           client_type=self.atom("WM_PROTOCOLS"),
                                           data=(32, [ping, token, window.id, 0, 0]))
            window.window.send_event(message, event_mask=0)
            self.display.flush()
            self.wait(lambda: answers, seconds, "the window's client did not answer a ping",
                      idle)
        finally:
            self.listeners.remove(answered)

    def set_root_text(self, name, text):
        self.root.change_property(self.atom(name), Xatom.STRING, 8, text.encode())
        self.display.flush()

    def supports(self, name):
        """Whether the window manager says it supports a hint or request (_NET_SUPPORTED)."""
        supported = self.root.get_full_property(self.atom("_NET_SUPPORTED"), Xatom.ATOM)
        return supported is not None and self.atom(name) in supported.value

    def window_manager_name(self):
        """The name of the window manager that manages the screen, once it has announced itself:
        by a check window named on the root window, which names itself again (EWMH)."""
        check = XWindow(self, self.root.id).cardinals("_NET_SUPPORTING_WM_CHECK")
        if not check:
            return None
        self.watch(check[0])
        return XWindow(self, check[0]).text("_NET_WM_NAME")

    def send_to_window_manager(self, window, name, *data):
        """Sends the window manager a client message about a window, as a pager does."""
        data = list(data) + [0] * (5 - len(data))
        message = xevent.ClientMessage(window=window.window, client_type=self.atom(name),
                                       data=(32, data))
        self.root.send_event(message, event_mask=TO_WINDOW_MANAGER)
        self.display.flush()

    def close_window(self, window):
        """Asks the window manager to close a window, as its close box does (as wmctrl -c)."""
        self.send_to_window_manager(window, "_NET_CLOSE_WINDOW")

    def ask_to_close(self, window):
        """Asks a window's client itself to close the window, as a window manager's close box
        does (WM_DELETE_WINDOW, ICCCM): for window managers that take no _NET_CLOSE_WINDOW,
        weston's for one."""
        message = xevent.ClientMessage(
            window=window.window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.window.send_event(message, event_mask=0)
        self.display.flush()

    def hold_key(self, name, down=True):
        """Presses a key, named by its keysym, and keeps it down; down false releases it."""
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not keycode:
            raise Failure(f"no key of the keyboard gives {name}")
        xtest.fake_input(self.display, X.KeyPress if down else X.KeyRelease, keycode)
        self.display.sync()

    def hold_button(self, button, down=True):
        """Presses a button of the real pointer where it is and keeps it down; down false
        releases it."""
        xtest.fake_input(self.display, X.ButtonPress if down else X.ButtonRelease, button)
        self.display.sync()

    def request_state(self, window, action, *states):
        """Asks the window manager to add, remove or toggle one or two states of a window, by
        their names without _NET_WM_STATE_ (as wmctrl -b, from no particular source)."""
        atoms = [self.atom("_NET_WM_STATE_" + state.upper()) for state in states]
        self.send_to_window_manager(window, "_NET_WM_STATE", STATE_ACTIONS[action], *atoms)

    def request_size(self, window, width, height):
        """Asks the window manager to give a window another size, as wmctrl -e does: by
        _NET_MOVERESIZE_WINDOW where it supports that, else by configuring the window."""
        if self.supports("_NET_MOVERESIZE_WINDOW"):
            self.send_to_window_manager(window, "_NET_MOVERESIZE_WINDOW", WIDTH_AND_HEIGHT, 0, 0,
                                        width, height)
        else:
            window.window.configure(width=width, height=height)
            self.display.flush()


class XWindow:
    """A window of another program, as the X server and its window manager describe it."""

    def __init__(self, x, window_id):
        self.x, self.id = x, window_id
        self.window = x.display.create_resource_object("window", window_id)

    def client_rect(self):
        """Where the window's client area is on the screen, and its size."""
        geometry = self.window.get_geometry()
        origin = self.x.root.translate_coords(self.window, 0, 0)
        return Rect(origin.x, origin.y, geometry.width, geometry.height)

    def value(self, name):
        """A property's value (bytes or numbers), None where the window has none or is gone."""
        try:
            found = self.window.get_full_property(self.x.atom(name), X.AnyPropertyType)
        except BAD_WINDOW:
            return None
        return None if found is None else found.value

    def text(self, name):
        value = self.value(name)
        if value is None:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def cardinals(self, name):
        return list(self.value(name) or [])

    def atoms(self, name):
        return [self.x.atom_name(atom) for atom in self.cardinals(name)]

    def caption(self):
        return self.text("_NET_WM_NAME") or self.text("WM_NAME")

    def states(self):
        """The window's states (_NET_WM_STATE) by their short names: ABOVE, FULLSCREEN, ..."""
        return {state.removeprefix("_NET_WM_STATE_") for state in self.atoms("_NET_WM_STATE")}

    def normal_hints(self):
        return self.window.get_wm_normal_hints()

    def shown(self):
        try:
            return self.window.get_attributes().map_state == X.IsViewable
        except BAD_WINDOW:
            return False

    def picture(self):
        """A picture (PIL, RGB) of what the window itself holds: on an X server whose root
        window shows none of the windows on it (Xwayland's), the one way to see a window."""
        geometry = self.window.get_geometry()
        shown = self.window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                      0xFFFFFFFF)
        return Image.frombytes("RGB", (geometry.width, geometry.height), shown.data, "raw",
                               "BGRX")


class WindowFinder:
    """Learns of the top-level windows from the X server's events as they are created, named
    and mapped, until one has the caption sought and is shown: no window is looked for twice
    unless the server says something of it."""

    def __init__(self, x, caption):
        self.x, self.caption = x, caption
        self.names = {x.atom("_NET_WM_NAME"), x.atom("WM_NAME")}
        self.unread, self.named = set(), set()
        # The windows made before the finder listened, frames and what they hold among them.
        pending = [x.root]
        while pending:
            try:
                children = pending.pop().query_tree().children
            except BAD_WINDOW:
                continue
            for child in children:
                self.learn(child.id)
                pending.append(child)

    def learn(self, window_id):
        self.x.watch(window_id)
        self.unread.add(window_id)

    def heard(self, event):
        if event.type == X.CreateNotify and event.parent.id == self.x.root.id:
            self.learn(event.window.id)
        elif event.type == X.PropertyNotify and event.atom in self.names:
            self.unread.add(event.window.id)
        elif event.type == X.DestroyNotify:
            self.named.discard(event.window.id)

    def matches(self, caption):
        if isinstance(self.caption, re.Pattern):
            return caption is not None and self.caption.fullmatch(caption) is not None
        return caption == self.caption

    def found(self):
        for window_id in self.unread:
            if self.matches(XWindow(self.x, window_id).caption()):
                self.named.add(window_id)
            else:
                self.named.discard(window_id)
        self.unread.clear()
        for window_id in self.named:
            if XWindow(self.x, window_id).shown():
                return XWindow(self.x, window_id)
        return None


class StateLog:
    """Every set of states the window manager has given a window since the log began
    (_NET_WM_STATE, as xprop -spy shows them), read as each change is heard."""

    def __init__(self, x, window):
        self.x, self.window = x, window
        self.atom = x.atom("_NET_WM_STATE")
        x.watch(window.id)
        self.seen = [window.states()]
        x.listeners.append(self.heard)

    def heard(self, event):
        if (event.type == X.PropertyNotify and event.atom == self.atom
                and event.window.id == self.window.id):
            self.seen.append(self.window.states())

    def ever(self, prefix):
        """Whether any state seen began with prefix (MAXIMIZED: either way)."""
        return any(state.startswith(prefix) for states in self.seen for state in states)
