# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktops the real-session tests run the clock on, each private to its test: an Xvfb, a
session bus, an X11 window manager on the Xvfb, and a Wayland compositor nested in it."""

import glob
import json
import os
import re
import shutil

from gi.repository import GLib

from geometry import Rect, round_half_up
from harness import Failure, Process, Setup, poll, run_to_end, start_announcing
from x11 import BAD_WINDOW, XDisplay, XWindow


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
    # Where its output's top left corner is in the Xvfb, in device pixels.
    origin = (0, 0)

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
    # Its Xwayland setting, and its options besides the settings file.
    XWAYLAND_MODE = "disable"
    OPTIONS = ()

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
        # one); no Xwayland, which the clock does not use on Wayland, unless a session's.
        with open(self.config, "w", encoding="utf-8") as settings:
            settings.write(f"output * mode --custom {width}x{height} scale {self.scale}\n"
                           f"xwayland {self.XWAYLAND_MODE}\n")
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
        return ["env", "-i", *variables, *self.as_user, "sway", *self.OPTIONS, "-c", self.config]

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
        # rect is the container on the output, window_rect the content box inside it, and
        # geometry the part of its surface that the window gave as its own (xdg-shell's window
        # geometry): the surface begins that far before it. A window smaller than its content
        # box (one that keeps its size when sway asks for a larger one, or tiles) sway centres
        # in it when it floats, and when it tiles up to sway 1.7 only: from 1.8 on (its scene
        # graph) a tiled one sits at the box's top left. sway keeps places in fractions of a
        # pixel (a window centred on the output may sit at 159.5) and its tree gives them whole.
        rect, content, geometry = view["rect"], view["window_rect"], view["geometry"]
        centred = view["type"] == "floating_con" or self.centres_tiled()
        return tuple(rect[axis] + content[axis] - geometry[axis]
                     + (max(0, (content[length] - geometry[length]) / 2) if centred else 0)
                     for axis, length in (("x", "width"), ("y", "height")))

    def centres_tiled(self):
        """Whether this sway centres a tiled window smaller than its tile (up to 1.7)."""
        version = self.ask("-t", "get_version")
        return (version["major"], version["minor"]) < (1, 8)


class XwaylandSway(Sway):
    """sway as Sway is, with Xwayland started at once beside it, as a desktop session runs it,
    and its debug log, which says when it commits a change of layout and when it applies it
    (layout_applied). Gives itself, with xwayland (Xwayland's display name, as sway gives it
    to the programs it starts) and x (this process's connection to it)."""

    programs = Sway.programs + ("Xwayland", "xhost")
    XWAYLAND_MODE = "force"
    OPTIONS = ("--debug",)

    def setup(self, stack):
        super().setup(stack)
        report = os.path.join(self.runtime, "display")
        # Xwayland admits its own user only: root's test and clock are let in as a second user
        # of the session.
        grant = "xhost +si:localuser:root >/dev/null && " if self.as_user else ""
        self.ask("exec", f'{grant}printf %s "$DISPLAY" >{report}')

        def reported():
            self.process.check_running()
            if not os.path.exists(report):
                return None
            with open(report, encoding="utf-8") as display:
                return display.read()

        self.xwayland = poll(reported, self.READY_SECONDS, "sway gave its programs no DISPLAY")
        self.x = stack.enter_context(XDisplay(self.xwayland))
        return self

    def layout_applied(self):
        """True once sway has applied every change of layout it has committed. Until then it
        shows the window, and takes the pointer to it, where it was: sway waits for each window
        it asked for a size to commit a frame after acknowledging, or for its transaction
        timeout (200 ms on 1.7), and the window may then move: tiled, sway centres it in its
        tile under its title bar."""
        log = self.process.output()
        return (len(re.findall(r"Transaction .* committing with", log))
                == len(re.findall(r"Applying transaction", log)))

    def timed_out_transactions(self):
        """How many of its changes of layout sway applied only at its timeout, as its log says."""
        return len(re.findall(r"Transaction .* timed out", self.process.output()))


class BusCompositor(Compositor):
    """A compositor on a session bus of its own (bus), as a desktop session runs it, with its
    settings, cache and data in private folders, which the bus's services share."""

    def setup(self, stack):
        self.bus = stack.enter_context(SessionBus(self.session, env=self.private_folders()))
        self.services(stack)
        return super().setup(stack)

    def services(self, stack):
        """Starts what the compositor needs on its bus before it starts itself."""

    def private_folders(self):
        return {f"XDG_{kind}_HOME": self.session.path(f"{self.name}-{kind.lower()}")
                for kind in ("CONFIG", "CACHE", "DATA")}

    def environment(self):
        return {**super().environment(), **self.private_folders(),
                "DBUS_SESSION_BUS_ADDRESS": self.bus}

    def connect(self, stack):
        """This process's connection to the compositor's bus (accessibility.Bus), kept as
        dbus."""
        # Imported here: accessibility builds on this module.
        from accessibility import Bus

        self.dbus = stack.enter_context(Bus(self.bus))


class KWin(BusCompositor):
    """kwin_wayland, KDE Plasma's compositor, with its windowed X11 backend, on a session bus of
    its own (bus), where it also serves the screen locker's interface and takes scripts, and with
    private settings; without Xwayland. Where it put a window, and what it makes of it, its
    scripts say (script)."""

    name = "kwin"
    programs = ("kwin_wayland",)

    def setup(self, stack):
        super().setup(stack)
        self.connect(stack)
        self.scripts = 0
        return self

    def prepare(self):
        super().prepare()
        # The packaged kwin_wayland carries a file capability (to raise its priority) that a
        # container may refuse to grant, failing its start with "Operation not permitted"; a
        # plain copy runs. kwin takes its own Qt platform only in a program of that name.
        self.program = self.session.path("kwin/kwin_wayland")
        os.makedirs(os.path.dirname(self.program))
        shutil.copy(shutil.which("kwin_wayland"), self.program)
        self.write_output_settings()

    def write_output_settings(self):
        """kwin 6 takes its output's scale from its output settings, which it writes at 100 %
        when it finds none, rather than from --scale: the settings it would write, at the
        scale asked for. kwin 5 reads none of them."""
        width, height = self.device_size(self.scale)
        output = {"connectorName": "X11-0", "scale": self.scale,
                  "mode": {"width": width, "height": height, "refreshRate": 60000},
                  "transform": "Normal", "overscan": 0, "rgbRange": "Automatic",
                  "vrrPolicy": "Never"}
        setup = {"lidClosed": False, "outputs": [{"enabled": True, "outputIndex": 0,
                                                  "position": {"x": 0, "y": 0}, "priority": 0}]}
        folder = self.private_folders()["XDG_CONFIG_HOME"]
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "kwinoutputconfig.json"), "w", encoding="utf-8") as file:
            json.dump([{"name": "outputs", "data": [output]},
                       {"name": "setups", "data": [setup]}], file)

    def command(self):
        width, height = self.OUTPUT
        # Nothing of the test's Qt or Wayland: kwin is the compositor here, not a client.
        return ["env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", self.program,
                "--x11-display", self.host, "--width", str(width), "--height", str(height),
                "--scale", str(self.scale), "--socket", self.socket, "--no-global-shortcuts",
                "--no-kactivities"]

    # A script for kwin: report(TEXT) writes to kwin's log, under the script's own name, which
    # also marks its end there. kwin 5 lists its windows as clientList(), kwin 6 as windowList().
    SCRIPT = """function report(text) {{ print("{mark}: " + text); }}
const all = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const w of all) {{
    if (w.pid != {pid})
        continue;
    {code}
}}
print("{mark} done");
"""

    def script(self, pid, code):
        """Runs a few lines of KWin script with the window of the client pid as w, once kwin
        has run them, and gives what they reported, a line each, as kwin's log has it."""
        # Every script gets a name of its own: kwin runs none under a name it has loaded before.
        self.scripts += 1
        mark = f"tirvalend-script-{self.scripts}"
        path = self.session.path(mark + ".js")
        with open(path, "w", encoding="utf-8") as file:
            file.write(self.SCRIPT.format(mark=mark, pid=pid, code=code))
        self.dbus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                       GLib.Variant("(ss)", (path, mark)))
        self.dbus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start")
        self.process.wait_for_line(f"^js: {mark} done$", 10,
                                   f"kwin never finished a script: {code}")
        return re.findall(f"^js: {mark}: (.*)$", self.process.output(), re.M)

    def view(self, pid):
        """What kwin makes of the window of the client pid, None while it has none: its
        resourceClass (a native window's app id), whether it was asked to leave it
        undecorated, and whether it has it full screen; its frame and the place of its surface
        (kwin 5.27's bufferGeometry; kwin 6, which has none, draws no frame around it), as
        [x, y, width, height] in logical pixels, in fractions of one at a fractional scale."""
        found = self.script(pid, """const f = w.frameGeometry, b = w.bufferGeometry || f;
    report(JSON.stringify({resourceClass: String(w.resourceClass), noBorder: w.noBorder,
        fullScreen: w.fullScreen, frame: [f.x, f.y, f.width, f.height],
        surface: [b.x, b.y]}));""")
        return json.loads(found[0]) if found else None

    def window_origin(self, pid, probe):
        view = poll(lambda: self.view(pid), 10, "kwin has no window of the clock")
        return tuple(view["surface"])


class XwaylandKWin(KWin):
    """kwin_wayland as KWin is, with Xwayland beside it, as a Plasma session runs it, and without
    its screen locker, which would cover the window at its idle timeout. Gives itself, with
    xwayland and xauthority (the DISPLAY and XAUTHORITY kwin gives the programs it starts) and x
    (this process's connection to Xwayland)."""

    programs = KWin.programs + ("Xwayland",)
    # What kwin starts once Xwayland runs, a command line, says in kwin's log where it runs.
    REPORT = "tirvalend: kwin's programs have"
    XWAYLAND_SECONDS = 20

    def prepare(self):
        super().prepare()
        self.report = self.session.path("kwin-report.sh")
        with open(self.report, "w", encoding="utf-8") as script:
            script.write(f'echo "{self.REPORT} DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY" >&2\n')

    def command(self):
        return super().command() + ["--xwayland", "--no-lockscreen", "--", f"sh {self.report}"]

    def setup(self, stack):
        super().setup(stack)
        line = self.process.wait_for_line(f"^{self.REPORT} DISPLAY=:.*$", self.XWAYLAND_SECONDS,
                                          "kwin started no program with Xwayland")
        self.xwayland, self.xauthority = re.search(r"DISPLAY=(\S+) XAUTHORITY=(\S*)$",
                                                   line).groups()
        self.x = stack.enter_context(XDisplay(self.xwayland, self.xauthority))
        return self


class Mutter(BusCompositor):
    """mutter, GNOME's compositor, with Xwayland, as a GNOME session runs it, on a session bus of
    its own with private settings (GSettings in a keyfile). Up to mutter 48 it nests in the Xvfb
    (NestedMutter); mutter 49 on has no nested mode and runs headless, its development kit
    showing it in the Xvfb (DevkitMutter): kind() says which of them runs here. It tells no client
    where it put its window: the pointer finds it. Gives itself, with xwayland and xauthority
    (Xwayland's display and the key to it, as mutter gives them to the programs it starts) and x
    (this process's connection to Xwayland)."""

    name = "mutter"
    programs = ("mutter", "Xwayland")
    # Its keys for a window's states: Super+Up, its own, maximises; Super+f, which GNOME does not
    # bind, is bound in its settings to full screen.
    MAXIMISE_KEYS = ("Super_L", "Up")
    FULLSCREEN_KEYS = ("Super_L", "f")
    SETTINGS = "[org/gnome/desktop/wm/keybindings]\ntoggle-fullscreen=['<Super>f']\n"
    # It resizes a window dragged with the Super key held and the middle button.
    RESIZE_KEY, RESIZE_BUTTON = "Super_L", 2
    # Whether what the Xvfb shows of it shows its pointer.
    POINTER_IN_PICTURES = False
    # The option of mutter's that this kind of run needs.
    OPTION = None
    XWAYLAND_SECONDS = 20

    @staticmethod
    def kind(session):
        """The mutter that can run here by the options it takes (NestedMutter or DevkitMutter);
        None where it has neither a nested mode nor a development kit."""
        _, out, err = run_to_end(session, "mutter-help", ["mutter", "--help"], 30)
        return next((kind for kind in (NestedMutter, DevkitMutter) if kind.OPTION in out + err),
                    None)

    def prepare(self):
        super().prepare()
        folder = os.path.join(self.private_folders()["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "keyfile"), "w", encoding="utf-8") as settings:
            settings.write(self.SETTINGS)

    def environment(self):
        return {**super().environment(), "GSETTINGS_BACKEND": "keyfile"}

    def command(self):
        return ["mutter", self.OPTION, "--wayland", f"--wayland-display={self.socket}"]

    def setup(self, stack):
        super().setup(stack)
        self.connect(stack)
        line = self.process.wait_for_line(r"Using public X11 display :\d+",
                                          self.XWAYLAND_SECONDS, "mutter started no Xwayland")
        self.xwayland = line.split()[-1]
        self.xauthority = poll(lambda: glob.glob(os.path.join(
            self.runtime, ".mutter-Xwaylandauth.*")), 10, "mutter's Xwayland has no key")[0]
        self.x = stack.enter_context(XDisplay(self.xwayland, self.xauthority))
        return self

    def monitor_mode(self):
        """The size of mutter's monitor in device pixels, as its display settings have it
        (org.gnome.Mutter.DisplayConfig); None while it has none."""
        _, monitors, _, _ = self.dbus.call(
            "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
            "org.gnome.Mutter.DisplayConfig", "GetCurrentState")
        current = [(mode[1], mode[2]) for _, modes, _ in monitors for mode in modes
                   if mode[6].get("is-current")]
        return current[0] if current else None


class NestedMutter(Mutter):
    """mutter nested in the Xvfb, its output a dummy monitor as large as the Xvfb, at the
    scale."""

    OPTION = "--nested"

    def environment(self):
        width, height = self.device_size(self.scale)
        return {**super().environment(), "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{width}x{height}",
                "MUTTER_DEBUG_DUMMY_MONITOR_SCALES": str(self.scale)}


class DevkitMutter(Mutter):
    """mutter headless, its development kit (mutter --devkit, a GTK program that shows mutter's
    virtual monitor as a PipeWire stream and passes its own pointer and keys on) the window in
    the Xvfb; the kit draws mutter's pointer into what it shows. PipeWire and its session
    manager run on mutter's bus for the kit's stream. The kit draws at GTK's scale, the run's,
    and asks mutter for a virtual monitor of its view's device pixels at that scale: its window
    is sized so that the monitor is the output's size, and origin is where its view is."""

    OPTION = "--devkit"
    programs = Mutter.programs + ("pipewire", "wireplumber")
    POINTER_IN_PICTURES = True
    # The Xvfb's size, in logical pixels: room for the kit's window around the monitor.
    HOST = (1000, 800)
    KIT_SECONDS = 20

    @classmethod
    def host_size(cls, scale=1):
        width, height = (round_half_up(length * scale) for length in cls.HOST)
        return f"{width}x{height}x24"

    def services(self, stack):
        # PipeWire's socket is made in the runtime folder.
        self.prepare()
        env = self.environment()
        pipewire = stack.enter_context(Process(self.session, "pipewire", ["pipewire"], env=env))
        socket = os.path.join(self.runtime, "pipewire-0")

        def listening():
            pipewire.check_running()
            return os.path.exists(socket)

        poll(listening, self.READY_SECONDS, "PipeWire did not start")
        stack.enter_context(Process(self.session, "wireplumber", ["wireplumber"], env=env))

    def environment(self):
        # The kit, which mutter starts with its own environment, draws with cairo: GTK's GL
        # renderer, on llvmpipe here, takes seconds over its first frame (about 3 on an idle
        # machine, over 10 with both cores loaded), during which the kit follows no resize of
        # its window; cairo takes half a second.
        return {**super().environment(), "GDK_SCALE": str(self.scale), "GSK_RENDERER": "cairo"}

    def setup(self, stack):
        super().setup(stack)
        host = stack.enter_context(XDisplay(self.host))
        kit = host.wait(lambda: self.kit_window(host), self.KIT_SECONDS,
                        "no window of mutter's development kit in the Xvfb",
                        idle=self.process.check_running)
        shown, mode = poll(lambda: self.kit_view(kit), self.KIT_SECONDS,
                           "mutter has no monitor of the kit's view")
        self.size_kit(host, kit, shown, mode)
        return self

    @staticmethod
    def kit_window(host):
        for child in host.root.query_tree().children:
            window = XWindow(host, child.id)
            try:
                names = child.get_wm_class()
            except BAD_WINDOW:
                continue
            if names and names[0] == "mutter-devkit" and window.shown():
                return window
        return None

    def kit_view(self, kit):
        """The kit's window's geometry and mutter's monitor mode once the monitor is the kit's
        view, which lies inside that window; None before. The kit's first monitor has a size of
        its own, before its view has one, larger than the Xvfb."""
        shown, mode = kit.window.get_geometry(), self.monitor_mode()
        return mode and mode[0] < shown.width and mode[1] < shown.height and (shown, mode)

    def size_kit(self, host, kit, shown, mode):
        """Resizes the kit's window, of that geometry with a view of that monitor mode, so that
        its view, and with it mutter's monitor, is the output's size, and sets origin, the
        view's top left corner in the Xvfb."""
        wanted = self.device_size(self.scale)
        kit.window.configure(width=shown.width - mode[0] + wanted[0],
                             height=shown.height - mode[1] + wanted[1])
        host.display.flush()
        try:
            poll(lambda: self.monitor_mode() == wanted, self.KIT_SECONDS, "")
        except Failure:
            raise Failure("the kit's monitor never became %dx%d: it is %s"
                          % (*wanted, self.monitor_mode())) from None
        shown = kit.window.get_geometry()
        # GTK's frame has as much on either side of the view, and below it; the header bar
        # above.
        side = (shown.width - wanted[0]) // 2
        self.origin = (side, shown.height - wanted[1] - side)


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
        left, top = self.compositor.origin
        return left + round_half_up(x * self.scale), top + round_half_up(y * self.scale)
