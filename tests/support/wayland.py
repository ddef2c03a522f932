# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Wayland protocol as the clock spoke it, read from what libwayland prints with
WAYLAND_DEBUG=client: every message parsed once, then views over them for the tests, such as
what the compositor asked of the clock's window, what the clock answered, and when.

libwayland names an object as wl_surface@13 up to 1.22 and as wl_surface#13 from 1.23 on, which
also prints the event queue in braces before a message; both are read alike. Times are
libwayland's, in milliseconds."""

import collections
import re

# Each message's time: milliseconds (libwayland up to 1.23), or the time of day to the
# microsecond (libwayland 1.24), which milliseconds() counts from midnight.
LINE = re.compile(r"^\[\s*(?P<time>\d+\.\d+|\d+:\d+:\d+\.\d+)\]\s+(?:\{[^}]*\}\s+)?"
                  r"(?P<discarded>discarded(?:\[[^\]]*\])?\s+)?(?P<request>->\s+)?"
                  r"(?P<interface>\w+)[@#](?P<id>\d+)\.(?P<method>\w+)\((?P<args>.*)\)\s*$")
OBJECT = re.compile(r"^(?P<new>new id )?(?P<interface>\w+|\[unknown\])[@#](?P<id>\d+|nil)$")
ARRAY = re.compile(r"^array(?:\[(\d+)\])?$")

Message = collections.namedtuple(
    "Message", "index time request interface id method args discarded")
Message.__doc__ = "One message: a request the client sent (request true) or an event it got."
Ref = collections.namedtuple("Ref", "interface id")
Ref.__doc__ = "An object an argument names; interface None where libwayland says [unknown]."
NewId = collections.namedtuple("NewId", "interface id")
NewId.__doc__ = "An object a message creates."
Array = collections.namedtuple("Array", "size")
Fd = collections.namedtuple("Fd", "number")
Configure = collections.namedtuple("Configure", "index time serial width height states")
Configure.__doc__ = """A configure of a top-level window: its serial (xdg_surface) and the size
and bytes of states (xdg_toplevel) that came with it, None where none came."""
Ack = collections.namedtuple("Ack", "index time serial")
Buffer = collections.namedtuple("Buffer", "index time id width height")
Buffer.__doc__ = "A buffer attached to a surface, with its size in buffer pixels."
PointerEvent = collections.namedtuple("PointerEvent", "index time method x y")


class Answer(collections.namedtuple("Answer", "configure ack commit")):
    """How the client answered a configure: the ack of it or of a later one (None if none) and
    the first commit of the surface after that ack (None if none)."""

    __slots__ = ()

    @property
    def delay(self):
        """Milliseconds from the configure to the commit that applied it; None if none did."""
        return None if self.commit is None else self.commit.time - self.configure.time


def split_arguments(text):
    """A message's arguments as printed, split at the commas outside strings."""
    parts, current, quoted = [], "", False
    for character in text:
        if character == '"':
            quoted = not quoted
        if character == "," and not quoted:
            parts.append(current.strip())
            current = ""
        else:
            current += character
    if current.strip():
        parts.append(current.strip())
    return parts


def argument(text):
    """One argument as a value: int, float, str, None (nil), Ref, NewId, Array or Fd."""
    if text == "nil":
        return None
    if text.startswith('"') and text.endswith('"') and len(text) > 1:
        return text[1:-1]
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d+\.\d+", text):
        return float(text)
    if text.startswith("fd "):
        return Fd(int(text[3:]))
    array, named = ARRAY.match(text), OBJECT.match(text)
    if array:
        return Array(int(array.group(1)) if array.group(1) else None)
    if named:
        interface = None if named["interface"] == "[unknown]" else named["interface"]
        number = None if named["id"] == "nil" else int(named["id"])
        return (NewId if named["new"] else Ref)(interface, number)
    return text


def milliseconds(time):
    """A message's time in milliseconds, from either of libwayland's spellings."""
    *clock, seconds = time.split(":")
    if not clock:
        return float(time)
    minutes = 0
    for part in clock:
        minutes = minutes * 60 + int(part)
    # Counted in whole microseconds, so that a time reads as the same number in both spellings.
    whole, _, micros = seconds.partition(".")
    return ((minutes * 60 + int(whole)) * 1_000_000 + int(micros.ljust(6, "0"))) / 1000


def parse(text):
    """The protocol messages among the lines of a dump, in order; other lines are left out."""
    messages = []
    for line in text.splitlines():
        found = LINE.match(line.strip())
        if found:
            messages.append(Message(
                len(messages), milliseconds(found["time"]), bool(found["request"]),
                found["interface"],
                int(found["id"]), found["method"],
                tuple(argument(part) for part in split_arguments(found["args"])),
                bool(found["discarded"])))
    return messages


class ProtocolLog:
    """A client's protocol dump, parsed once: its messages and views over them."""

    def __init__(self, text):
        self.messages = parse(text)

    @classmethod
    def read(cls, path):
        with open(path, encoding="utf-8", errors="replace") as dump:
            return cls(dump.read())

    def select(self, interface=None, method=None, request=None, object_id=None, start=0, end=None):
        """The messages that match each condition given, in order, from index start to end."""
        return [message for message in self.messages[start:end]
                if (interface is None or message.interface == interface)
                and (method is None or message.method == method)
                and (request is None or message.request == request)
                and (object_id is None or message.id == object_id)]

    def toplevels(self):
        """The client's xdg-shell top-level windows, in the order it made them."""
        windows = []
        for made in self.select("xdg_wm_base", "get_xdg_surface", request=True):
            xdg_surface, surface = made.args[0].id, made.args[1].id
            role = self.select("xdg_surface", "get_toplevel", True, xdg_surface, made.index)
            if role:
                windows.append(Toplevel(self, surface, xdg_surface, role[0].args[0].id, made.index))
        return windows

    def window(self):
        """The client's first top-level window: the clock's own."""
        windows = self.toplevels()
        return windows[0] if windows else None

    def pointer_events(self):
        """Where the client heard the pointer enter or move over its surfaces, surface-local."""
        return [PointerEvent(message.index, message.time, message.method, *message.args[-2:])
                for message in self.messages
                if message.interface == "wl_pointer" and message.method in ("enter", "motion")
                and not message.request]


class Toplevel:
    """One top-level window of the client: the ids of its wl_surface, xdg_surface and
    xdg_toplevel, and what the compositor asked of it and the client answered while it lived."""

    def __init__(self, log, surface, xdg_surface, toplevel, start):
        self.log, self.start = log, start
        self.surface, self.xdg_surface, self.toplevel = surface, xdg_surface, toplevel
        # Its ids may be another object's once it is destroyed.
        ends = log.select("xdg_surface", "destroy", True, xdg_surface, start)
        self.end = ends[0].index if ends else None
        # Its wl_surface is made before the window, and may be given a viewport or a buffer
        # scale before the window is: Qt 6.11 (Debian testing) makes its viewport with the
        # surface, ahead of its role.
        made = [message for message in log.select("wl_compositor", "create_surface", True,
                                                   end=start)
                if message.args[0].id == surface]
        self.made = made[-1].index if made else 0

    def messages(self, interface, method, object_id, request=None):
        return self.log.select(interface, method, request, object_id, self.start, self.end)

    def configures(self):
        """The configures the compositor sent the window, each with its serial and size."""
        configures, asked = [], (None, None, None)
        for message in self.log.messages[self.start:self.end]:
            event = None if message.request else (message.interface, message.id, message.method)
            if event == ("xdg_toplevel", self.toplevel, "configure"):
                width, height, states = message.args
                asked = (width, height, states.size)
            elif event == ("xdg_surface", self.xdg_surface, "configure"):
                configures.append(Configure(message.index, message.time, message.args[0], *asked))
                asked = (None, None, None)
        return configures

    def acks(self):
        acks = self.messages("xdg_surface", "ack_configure", self.xdg_surface, True)
        return [Ack(message.index, message.time, message.args[0]) for message in acks]

    def commits(self):
        return self.messages("wl_surface", "commit", self.surface, True)

    def answer(self, serial):
        """How the window answered the configure of a serial (see Answer); None if the
        compositor sent no such configure."""
        configures = self.configures()
        asked = [at for at, configure in enumerate(configures) if configure.serial == serial]
        if not asked:
            return None
        configure = configures[asked[0]]
        answering = {later.serial for later in configures[asked[0]:]}
        acks = [ack for ack in self.acks()
                if ack.index > configure.index and ack.serial in answering]
        ack = acks[0] if acks else None
        commits = [commit for commit in self.commits() if ack and commit.index > ack.index]
        return Answer(configure, ack, commits[0] if commits else None)

    def buffers(self):
        """The buffers attached to the window's surface, in order, with their sizes."""
        sizes, attached = {}, []
        for message in self.log.messages[:self.end]:
            if message.request and (message.interface, message.method) == ("wl_shm_pool",
                                                                           "create_buffer"):
                sizes[message.args[0].id] = message.args[2:4]
            elif (message.request and message.method == "attach" and message.id == self.surface
                  and message.interface == "wl_surface" and message.index >= self.start
                  and message.args[0] is not None):
                attached.append(Buffer(message.index, message.time, message.args[0].id,
                                       *sizes.get(message.args[0].id, (None, None))))
        return attached

    def buffer_scale(self):
        scales = self.log.select("wl_surface", "set_buffer_scale", True, self.surface, self.made,
                                 self.end)
        return scales[-1].args[0] if scales else 1

    def viewport_destination(self):
        """The size the window's viewport gives its surface, where the client set one: Qt
        draws at a fractional scale through one. None otherwise."""
        made = [message for message in self.log.select("wp_viewporter", "get_viewport", True,
                                                       start=self.made, end=self.end)
                if message.args[1].id == self.surface]
        if not made:
            return None
        sizes = self.log.select("wp_viewport", "set_destination", True, made[-1].args[0].id,
                                made[-1].index, self.end)
        return tuple(sizes[-1].args) if sizes else None

    def surface_size(self):
        """The size of the window's surface in logical pixels: its viewport's destination, else
        its last buffer's size over its buffer scale. None before any buffer."""
        destination = self.viewport_destination()
        if destination:
            return destination
        buffers = [buffer for buffer in self.buffers() if buffer.width is not None]
        if not buffers:
            return None
        scale = self.buffer_scale()
        return buffers[-1].width / scale, buffers[-1].height / scale

    def window_geometry(self):
        """The window geometry the client gave last (x, y, width, height); None if none."""
        given = self.messages("xdg_surface", "set_window_geometry", self.xdg_surface, True)
        return tuple(given[-1].args) if given else None
