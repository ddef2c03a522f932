# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktops the real-session tests run the clock on, each private to its test: an Xvfb, a
session bus, an X11 window manager on the Xvfb, and a Wayland compositor nested in it."""

import json
import os
import re
import shutil

from geometry import Rect, round_half_up
from harness import Failure, Process, Setup, poll, run_to_end, start_announcing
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
    that the pointer and keys of that Xvfb reach it as a seat's do; each one says how it starts,
    how the test knows it is ready and where it put a client's window. Gives itself, with socket
    (its WAYLAND_DISPLAY) and runtime (its XDG_RUNTIME_DIR)."""

    name = ""
    # The programs it needs, for a test to skip where one is missing.
    programs = ()
    # Its output in logical pixels; the host Xvfb is as large in device pixels (host_size), so
    # that a point of the output is the same point of the Xvfb at scale 1.
    OUTPUT = (800, 600)
    READY_SECONDS = 10

    def __init__(self, session, host, scale=1):
        self.session, self.host, self.scale = session, host, scale
        self.runtime = session.path("runtime")
        self.socket = f"{self.name}-{scale}"

    @classmethod
    def missing(cls):
        """The programs it needs that are not installed here."""
        return [program for program in cls.programs if not shutil.which(program)]

    @classmethod
    def host_size(cls, scale=1):
        """The size of the Xvfb that shows it, as Xvfb takes it: its output in device pixels."""
        width, height = cls.device_size(scale)
        return f"{width}x{height}x24"

    @classmethod
    def device_size(cls, scale):
        """Its output in device pixels."""
        return tuple(round_half_up(length * scale) for length in cls.OUTPUT)

    def command(self):
        raise NotImplementedError

    def environment(self):
        return {"DISPLAY": self.host, "XDG_RUNTIME_DIR": self.runtime}

    def client_environment(self):
        """Where a client finds the compositor: a session's WAYLAND_DISPLAY and runtime folder."""
        return {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime}

    def prepare(self):
        """Makes what the compositor needs before it starts: its runtime folder."""
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)

    def setup(self, stack):
        self.prepare()
        self.process = stack.enter_context(Process(
            self.session, f"{self.name}-{self.scale}", self.command(), env=self.environment()))
        self.await_ready()
        return self

    def await_ready(self):
        """Waits for the compositor's socket; a compositor that says more once it is ready
        waits for that instead. A client that connects before the compositor runs its event
        loop is answered once it does."""
        path = os.path.join(self.runtime, self.socket)

        def listening():
            self.process.check_running()
            return os.path.exists(path)

        poll(listening, self.READY_SECONDS, f"{self.name} did not start")

    # Points of the output, from the middle out, which a window of the clock's size covers
    # wherever the compositor puts it: the middle at least.
    PROBES = ((400, 300), (300, 200), (500, 400), (200, 150), (600, 450))

    def window_origin(self, pid, probe):
        """Where the compositor shows the top left corner of the surface of the window of the
        client pid, in the output's logical pixels. probe(x, y) moves the real pointer to a
        point of the output and gives where the client heard it on its surface, surface-local,
        or None if it heard nothing of it: a compositor that does not say where its windows
        are finds the window so, as here."""
        for x, y in self.PROBES:
            heard = probe(x, y)
            if heard:
                return x - heard[0], y - heard[1]
        raise Failure(f"the pointer never met the window on {self.name}'s output")


class Weston(Compositor):
    """weston with its X11 backend, drawing in memory (pixman), with its desktop shell and
    without Xwayland. It puts a new window at a random place of the output and tells no client
    where: the pointer finds it, as the clock hears it."""

    name = "weston"
    programs = ("weston", "weston-debug")
    # weston shows a black curtain over everything until its desktop shell (the panel and the
    # background, a client of its own) says it is ready, or for 15 s; the curtain takes the
    # pointer, and a window mapped before the shell is ready may be put partly off the output.
    SHELL_SECONDS = 30
    # The layer of that curtain (libweston's WESTON_LAYER_POSITION_FADE) in its scene graph.
    CURTAIN = re.compile(r"^Layer \d+ \(pos 0xffffffff\):\n(.*?)(?=^Layer |\Z)", re.M | re.S)

    def command(self):
        width, height = self.OUTPUT
        return ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                f"--height={height}", f"--scale={self.scale}", "--no-config", "--idle-time=0",
                f"--socket={self.socket}", "--debug"]

    def await_ready(self):
        """Waits for the socket, then for the desktop shell, as weston's scene graph shows it
        (weston-debug, which --debug lets in): the panel there and the curtain gone."""
        super().await_ready()
        poll(self.shell_ready, self.SHELL_SECONDS, "weston's desktop shell never came up")

    def shell_ready(self):
        self.process.check_running()
        status, graph, err = run_to_end(self.session, "weston-debug", [
            "weston-debug", "scene-graph"], 10, env=self.client_environment())
        if status != 0:
            raise Failure(f"weston-debug could not read weston's scene graph: {err}")
        curtain = self.CURTAIN.search(graph)
        return ("panel for output" in graph and curtain is not None
                and curtain.group(1).strip() == "[no views]")

    def scene_graph(self):
        """weston's scene graph as weston-debug prints it: every view, where it is shown."""
        status, graph, err = run_to_end(self.session, "weston-debug", [
            "weston-debug", "scene-graph"], 10, env=self.client_environment())
        if status != 0:
            raise Failure(f"weston-debug could not read weston's scene graph: {err}")
        return graph

    def toplevel_rect(self, title, graph=None):
        """Where weston shows the first top-level window of a title that its scene graph (the
        one given, else weston's now) lists, the surface of a native window or the frame weston
        draws around an X11 one, in the output's logical pixels; None while it shows none."""
        found = False
        for line in (graph or self.scene_graph()).splitlines():
            if f"top-level window '{title}'" in line:
                found = True
            elif found and line.strip().startswith("position:"):
                left, top, right, bottom = (round_half_up(float(number)) for number in
                                            re.findall(r"-?\d+(?:\.\d+)?", line))
                return Rect(left, top, right - left, bottom - top)
            elif found and line.strip().startswith("View "):
                return None
        return None


class XwaylandWeston(Weston):
    """weston as Weston is, with Xwayland beside it, as a desktop session runs it: weston starts
    Xwayland for the first X11 client that connects and manages its windows with an X11 window
    manager of its own. Gives itself, with xwayland (Xwayland's display name, a session's
    DISPLAY), x (this process's connection to it, the client that starts it) and wm_title (the
    name weston's window manager announces there)."""

    programs = Weston.programs + ("Xwayland",)
    XWAYLAND_SECONDS = 30

    def command(self):
        return super().command() + ["--xwayland"]

    def setup(self, stack):
        super().setup(stack)
        # weston names the display as soon as it listens there, well before the shell is up.
        line = self.process.wait_for_line(r"xserver listening on display :\d+",
                                          self.READY_SECONDS, "weston never listened for X11")
        self.xwayland = line.split()[-1]
        self.x = stack.enter_context(XDisplay(self.xwayland))
        self.wm_title = self.x.wait(self.x.window_manager_name, self.XWAYLAND_SECONDS,
                                    "weston's X11 window manager did not start",
                                    idle=self.process.check_running)
        return self


class Sway(Compositor):
    """sway with wlroots' X11 backend, drawing in memory (pixman), without Xwayland. It floats a
    window of one size in the middle of its output and says where in its tree (swaymsg). It
    refuses to run as root: there it runs as nobody, in a runtime folder of nobody's, which
    root's clock and swaymsg reach all the same."""

    name = "sway"
    programs = ("sway", "swaymsg", "setpriv")

    def __init__(self, session, host, scale=1):
        super().__init__(session, host, scale)
        self.as_user = []
        if os.getuid() == 0:
            self.as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]

    def prepare(self):
        super().prepare()
        width, height = self.device_size(self.scale)
        self.config = self.session.path(f"sway-{self.scale}.config")
        # The output as large as the Xvfb (a window of the X11 backend has no modes but a custom
        # one); no Xwayland, which the clock does not use on Wayland.
        with open(self.config, "w", encoding="utf-8") as settings:
            settings.write(f"output * mode --custom {width}x{height} scale {self.scale}\n"
                           "xwayland disable\n")
        os.chmod(self.config, 0o644)
        if self.as_user:
            # nobody passes through the work folder to its settings and owns its runtime folder.
            os.chmod(self.session.folder, 0o711)
            os.chown(self.runtime, 65534, 65534)
        # Root's clock keeps a runtime folder of its own: Qt warns of one that is not root's.
        self.client_runtime = self.session.path("client-runtime")
        os.makedirs(self.client_runtime, mode=0o700, exist_ok=True)

    def environment(self):
        # HOME in its runtime folder: it keeps nothing in root's home.
        return {**super().environment(), "HOME": self.runtime, "PATH": os.environ["PATH"],
                "WLR_BACKENDS": "x11", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"}

    def command(self):
        # Its environment alone, none of the test's: no WAYLAND_DISPLAY to nest in.
        variables = [f"{key}={value}" for key, value in self.environment().items()]
        return ["env", "-i", *variables, *self.as_user, "sway", "-c", self.config]

    def await_ready(self):
        """sway opens its Wayland socket, then its IPC socket: once both are there it takes
        clients and swaymsg's questions."""

        def sockets():
            self.process.check_running()
            names = os.listdir(self.runtime)
            ipc = [name for name in names if name.startswith("sway-ipc.")]
            wayland = [name for name in names if re.fullmatch(r"wayland-\d+", name)]
            return ipc and wayland and (ipc[0], wayland[0])

        ipc, self.socket = poll(sockets, self.READY_SECONDS, "sway did not start")
        self.ipc = os.path.join(self.runtime, ipc)

    def client_environment(self):
        # The socket by its path, which names the runtime folder it is in.
        return {"WAYLAND_DISPLAY": os.path.join(self.runtime, self.socket),
                "XDG_RUNTIME_DIR": self.client_runtime}

    def ask(self, *arguments):
        """sway's answer (JSON, parsed) to a swaymsg message."""
        status, out, err = run_to_end(self.session, "swaymsg", [
            "swaymsg", "-s", self.ipc, "-r", *arguments], 10)
        if status != 0:
            raise Failure(f"swaymsg {' '.join(arguments)} failed: {err or out}")
        return json.loads(out)

    def view(self, pid):
        """The window of the client pid as sway's tree has it, None where it has none."""
        pending = [self.ask("-t", "get_tree")]
        while pending:
            node = pending.pop()
            if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
                return node
            pending += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def window_origin(self, pid, probe):
        view = poll(lambda: self.view(pid), 10, "sway's tree shows no window of the clock")
        # rect is the container on the output, window_rect where the window's content sits
        # inside it, and geometry the part of its surface that the window gave as its own
        # (xdg-shell's window geometry): the surface begins that far before the content. sway
        # keeps places in fractions of a pixel (a window centred on the output may sit at
        # 159.5) and its tree gives them whole.
        rect, content, geometry = view["rect"], view["window_rect"], view["geometry"]
        return (rect["x"] + content["x"] - geometry["x"], rect["y"] + content["y"] - geometry["y"])


class KWin(Compositor):
    """kwin_wayland, KDE Plasma's compositor, with its windowed X11 backend, on a session bus of
    its own (bus), where it also serves the screen locker's interface, and with private settings;
    without Xwayland. It tells no client where it put its window: the pointer finds it."""

    name = "kwin"
    programs = ("kwin_wayland",)

    def setup(self, stack):
        self.bus = stack.enter_context(SessionBus(self.session, env=self.private_folders()))
        return super().setup(stack)

    def private_folders(self):
        return {f"XDG_{kind}_HOME": self.session.path(f"kwin-{kind.lower()}")
                for kind in ("CONFIG", "CACHE", "DATA")}

    def prepare(self):
        super().prepare()
        # The packaged kwin_wayland carries a file capability (to raise its priority) that a
        # container may refuse to grant, failing its start with "Operation not permitted"; a
        # plain copy runs. kwin takes its own Qt platform only in a program of that name.
        self.program = self.session.path("kwin/kwin_wayland")
        os.makedirs(os.path.dirname(self.program))
        shutil.copy(shutil.which("kwin_wayland"), self.program)

    def environment(self):
        return {**super().environment(), **self.private_folders(),
                "DBUS_SESSION_BUS_ADDRESS": self.bus}

    def command(self):
        width, height = self.OUTPUT
        # Nothing of the test's Qt or Wayland: kwin is the compositor here, not a client.
        return ["env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", self.program,
                "--x11-display", self.host, "--width", str(width), "--height", str(height),
                "--scale", str(self.scale), "--socket", self.socket, "--no-global-shortcuts",
                "--no-kactivities"]


class WaylandDesktop(Setup):
    """A private Wayland desktop: an Xvfb as large as the compositor's output, this process's
    connection to it (the real pointer and keys) and the compositor shown in it; gives itself,
    with display (the Xvfb's name), x and compositor."""

    def __init__(self, session, compositor, scale=1):
        self.session, self.kind, self.scale = session, compositor, scale

    def setup(self, stack):
        self.display = stack.enter_context(Xvfb(self.session, self.kind.host_size(self.scale)))
        self.x = stack.enter_context(XDisplay(self.display))
        self.compositor = stack.enter_context(self.kind(self.session, self.display, self.scale))
        return self

    def device(self, x, y):
        """A point of the compositor's output, in logical pixels, as a point of the Xvfb."""
        return round_half_up(x * self.scale), round_half_up(y * self.scale)
