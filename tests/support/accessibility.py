# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The accessibility of a test's own session, as a screen reader and the programs it reads find
it: the accessibility bus (at-spi-bus-launcher and at-spi2-registryd on a private session bus),
Orca on it, what it says read from its debug log as it logs it, and this process as a client of
the bus (AT-SPI), its waits woken by the events the programs send."""

import ast
import contextlib
import os
import pathlib
import re
import shlex
import shutil
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from desktops import SessionBus  # noqa: E402
from harness import Failure, Process, Setup, Skip, poll  # noqa: E402

# How long a wait may hear nothing before it calls its idle hook.
IDLE_SECONDS = 0.25
# Where D-Bus finds the accessibility bus's programs, as a session's bus would start them.
LAUNCHER_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"
REGISTRY_SERVICE = "/usr/share/dbus-1/accessibility-services/org.a11y.atspi.Registry.service"
# Orca's program, which its debug log names each utterance in.
ORCA_SOURCE = pathlib.Path("/usr/lib/python3/dist-packages/orca")
# One utterance of Orca's debug log, without Orca's voice settings (Orca 48 puts a space before
# them, Orca 43 and 51 none; 51 may carry them on to the next line).
UTTERANCE = re.compile(r".*SPEECH OUTPUT: '(.*)' ?\{")
# Orca's customisations, read from its preferences folder, $XDG_DATA_HOME/orca (Orca 51 takes
# no other): its debug log written line by line, so that a test sees each utterance as it comes;
# no speech server and no braille display to look for, so that it starts at once and the same on
# every machine. Orca 49 and later have no such settings module, and write their debug log line
# by line anyway; they look for both and go on without them.
ORCA_CUSTOMIZATIONS = """import orca.debug

try:
    import orca.settings
except ImportError:
    pass
else:
    orca.debug.debugFile.reconfigure(line_buffering=True)
    orca.settings.speechServerFactory = ""
    orca.settings.enableBraille = False
"""


def private_home(session):
    """Home, settings and runtime folders of the test's own, made, as the environment that
    names them: Orca and the accessibility bus keep their files there, settings are kept in
    memory, and no setting of the machine's user is read or written."""
    home = session.path("home")
    env = {"HOME": home, "XDG_CONFIG_HOME": f"{home}/.config",
           "XDG_DATA_HOME": f"{home}/.local/share", "XDG_CACHE_HOME": f"{home}/.cache",
           "XDG_RUNTIME_DIR": session.path("runtime"), "GSETTINGS_BACKEND": "memory"}
    for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        os.makedirs(env[key], exist_ok=True)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


def wait(condition, seconds, message, idle=None):
    """Returns the first true value of condition, asked at once and again after whatever GLib's
    main context of this process dispatches (a D-Bus signal, an AT-SPI event), for at most
    seconds; fails with message (or what a callable message says then). Calls idle whenever
    nothing came for IDLE_SECONDS."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        left = deadline - time.monotonic()
        if left <= 0:
            raise Failure(message() if callable(message) else message)
        quiet = []
        timer = GLib.timeout_source_new(int(min(left, IDLE_SECONDS) * 1000) + 1)
        timer.set_callback(lambda *_: quiet.append(True) or GLib.SOURCE_REMOVE)
        timer.attach(context)
        try:
            # Woken by the first thing that comes, the timer at the latest; then everything
            # else that is ready is taken too.
            context.iteration(True)
            while context.pending():
                context.iteration(False)
        finally:
            timer.destroy()
        if quiet and idle:
            idle()


class Bus(Setup):
    """This process's connection to a D-Bus bus by its address; gives itself."""

    def __init__(self, address):
        self.address = address

    def setup(self, stack):
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        stack.callback(self.connection.close_sync, None)
        return self

    def call(self, destination, path, interface, method, arguments=None):
        return self.connection.call_sync(destination, path, interface, method, arguments, None,
                                         Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", GLib.Variant("(s)", (name,)))[0]

    def await_name(self, name, seconds, message, idle=None):
        """Waits until a program owns a name on the bus, woken by the bus's own word of it."""
        owned = []
        subscription = self.connection.signal_subscribe(
            "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
            "/org/freedesktop/DBus", name, Gio.DBusSignalFlags.NONE,
            lambda *signal: owned.append(signal[5][2]), None)
        try:
            owned.append(self.has_owner(name))
            wait(lambda: any(owned), seconds, message, idle)
        finally:
            self.connection.signal_unsubscribe(subscription)


def service_program(service_file):
    """The program D-Bus runs for a service, from its service file (Exec=), without options."""
    with open(service_file, encoding="utf-8") as service:
        for line in service:
            if line.startswith("Exec="):
                return shlex.split(line.removeprefix("Exec="))[0]
    raise Failure(f"{service_file} names no program")


class AccessibilityBus(Setup):
    """A private session bus with the accessibility bus on it, as a desktop session has them,
    in the environment given (private_home's, and DISPLAY on X11): at-spi-bus-launcher, which
    owns org.a11y.Bus on the session bus and runs the accessibility bus itself, and on that one
    at-spi2-registryd, which every screen reader and program asks first. Up once each owns its
    name. Gives itself, with session_bus (its address), address (the accessibility bus's) and
    env: the environment given with the session bus, for every program of the session."""

    SECONDS = 10

    def __init__(self, session, env):
        self.session, self.env = session, dict(env)

    def setup(self, stack):
        for service in (LAUNCHER_SERVICE, REGISTRY_SERVICE):
            if not os.path.exists(service):
                raise Skip(f"at-spi2-core is not installed ({service} is missing)")
        self.session_bus = stack.enter_context(SessionBus(self.session, env=self.env))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus
        session_bus = stack.enter_context(Bus(self.session_bus))
        launcher = stack.enter_context(Process(self.session, "at-spi-bus-launcher", [
            service_program(LAUNCHER_SERVICE), "--launch-immediately"], env=self.env))
        session_bus.await_name("org.a11y.Bus", self.SECONDS,
                               "at-spi-bus-launcher never owned org.a11y.Bus",
                               idle=launcher.check_running)
        self.address = session_bus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                        "GetAddress")[0]
        # The registry is told the accessibility bus's address outright: it serves that bus.
        registry = stack.enter_context(Process(
            self.session, "at-spi2-registryd", [service_program(REGISTRY_SERVICE)],
            env={**self.env, "AT_SPI_BUS_ADDRESS": self.address}))
        accessibility_bus = stack.enter_context(Bus(self.address))
        accessibility_bus.await_name("org.a11y.atspi.Registry", self.SECONDS,
                                     "at-spi2-registryd never served the accessibility bus",
                                     idle=registry.check_running)
        return self


class Orca(Setup):
    """Orca, the screen reader, on the test's X server (display) and accessibility bus (an
    AccessibilityBus), its preferences in that bus's private home, in English whatever the
    machine's language; up once it says "Screen reader on". Every utterance is in its debug log,
    synthesiser or not, and is read from there as it comes. Gives itself, with env: the
    environment of the session it reads, for the programs it is to read."""

    # How long another Orca of the same user may keep this one waiting (see no_other_orca).
    OTHER_SECONDS = 120
    SPEECH_SECONDS = 30
    # The end of the debug log kept for a failure: the whole log may be megabytes.
    TAIL_LINES = 300

    def __init__(self, session, display, bus):
        self.session, self.display, self.bus = session, display, bus
        # Orca's own words (role names, "Screen reader on.") in English.
        self.env = {**bus.env, "LC_ALL": "C.UTF-8", "LANGUAGE": ""}
        self.debug_log = session.path("orca-debug.out")
        self.lines, self.utterances, self.offset, self.counted = [], [], 0, {}

    def setup(self, stack):
        if not shutil.which("orca"):
            raise Skip("Orca is not installed")
        preferences = os.path.join(self.env["XDG_DATA_HOME"], "orca")
        os.makedirs(preferences, exist_ok=True)
        with open(os.path.join(preferences, "orca-customizations.py"), "w") as customizations:
            customizations.write(ORCA_CUSTOMIZATIONS)
        poll(self.no_other_orca, self.OTHER_SECONDS,
             f"another Orca of this user kept running for {self.OTHER_SECONDS} s", interval=0.1)
        self.process = stack.enter_context(Process(self.session, "orca", [
            "orca", "--debug-file", self.debug_log], env={**self.env, "DISPLAY": self.display}))
        stack.push(self.keep_speech)
        self.wait_for_speech(0, "^Screen reader on", "that it is ready")
        return self

    @staticmethod
    def no_other_orca():
        """Orca 51 does not start while any other Orca of the same user runs on the machine, in
        another session too (the Orca test of another build, say): true once none does."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            with contextlib.suppress(OSError):
                with open(f"/proc/{pid}/comm") as comm:
                    if comm.read().strip() == "orca" and os.stat(f"/proc/{pid}").st_uid == \
                            os.getuid():
                        return False
        return True

    def keep_speech(self, kind, failure, trace):
        """On a failure, keeps beside the other logs what Orca said and the end of its debug
        log."""
        if kind is None or issubclass(kind, Skip):
            return False
        with contextlib.suppress(OSError):
            with open(self.debug_log, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
            with open(self.session.path("orca-speech.log"), "w") as speech:
                speech.writelines(f"{line}\n" for line in lines if "SPEECH OUTPUT" in line)
            with open(self.session.path("orca-debug-tail.log"), "w") as tail:
                tail.writelines(f"{line}\n" for line in lines[-self.TAIL_LINES:])
        return False

    def read(self):
        """Takes in the whole lines Orca has added to its debug log since the last look."""
        with contextlib.suppress(FileNotFoundError):
            with open(self.debug_log, "rb") as log:
                log.seek(self.offset)
                added = log.read()
            whole = added.rfind(b"\n") + 1
            self.offset += whole
            for line in added[:whole].decode("utf-8", "replace").splitlines():
                self.lines.append(line)
                said = UTTERANCE.match(line)
                if said:
                    self.utterances.append(said.group(1))

    def spoken(self):
        """How many utterances Orca has made so far."""
        self.read()
        return len(self.utterances)

    def said_since(self, since):
        self.read()
        return self.utterances[since:]

    def count_lines(self, pattern):
        """How many lines of the debug log so far match a regular expression."""
        self.read()
        scanned, count = self.counted.get(pattern, (0, 0))
        count += sum(1 for line in self.lines[scanned:] if re.search(pattern, line))
        self.counted[pattern] = (len(self.lines), count)
        return count

    def wait_for_speech(self, since, pattern, what):
        """Waits until Orca has said something matching a regular expression after its first
        since utterances; gives how many it had said with that one, and what it said."""

        def said():
            for number, text in enumerate(self.said_since(since), since + 1):
                if re.search(pattern, text):
                    return number, text
            if self.process.popen.poll() is not None:
                raise Failure(f"Orca ended while waiting for {what}")
            return None

        return poll(said, self.SPEECH_SECONDS,
                    f"Orca did not say {what} (/{pattern}/) within {self.SPEECH_SECONDS} s")

    def wait_for_notification(self, since, what):
        """Waits for a notification spoken after the first since utterances; gives its text,
        without the full stop Orca 43 ends it with. Orca 43 says the role and the text in one
        utterance ("notification En marcha ..."), Orca 48 in two ("notification", then the
        text)."""
        number, said = self.wait_for_speech(since, "^notification( |$)", what)
        if said == "notification":
            _, said = self.wait_for_speech(number, ".", f"the text of the notification of {what}")
        else:
            said = said.removeprefix("notification ")
        return said.removesuffix(".")

    @staticmethod
    def keeps_labels():
        """Whether the installed Orca has the fault of Debian 13's Orca 48.1: its AXUtilities
        keeps the label text of every control it has read (DISPLAYED_LABEL), and the end of
        ax_utilities.py copies every function of AXUtilitiesRelation onto it, its
        _clear_all_dictionaries among them, which then stands in for AXUtilities' own: neither
        the events meant to clear that store nor its timer ever do, and no event a program
        sends makes such an Orca read a label again. Read from Orca's source, which Orca itself
        cannot import outside a running screen reader."""
        try:
            utilities = ast.parse((ORCA_SOURCE / "ax_utilities.py").read_text())
            relation = ast.parse((ORCA_SOURCE / "ax_utilities_relation.py").read_text())
        except (OSError, SyntaxError, ValueError):
            return False
        keeps = any(isinstance(node, ast.ClassDef) and node.name == "AXUtilities"
                    and "DISPLAYED_LABEL" in ast.unparse(node) for node in utilities.body)
        copies_all = any(isinstance(node, ast.For)
                         and "AXUtilitiesRelation" in ast.unparse(node.iter)
                         and not any(isinstance(step, ast.If) for step in node.body)
                         for node in utilities.body)
        replaces_clearing = "def _clear_all_dictionaries" in ast.unparse(relation)
        return keeps and copies_all and replaces_clearing


class Reader(Setup):
    """This process as a client of the accessibility bus (an AccessibilityBus), as a screen
    reader is one: the programs on the bus and their controls, and waits woken by the events
    they send. libatspi connects once in a process: a test has one Reader. Gives itself."""

    # The events that come as a program joins the bus and shows its window and controls.
    EVENTS = ("object:children-changed", "object:state-changed", "window:")

    def __init__(self, bus):
        self.bus = bus

    def setup(self, stack):
        # libatspi connects as it starts, to the bus this names; no program the test starts
        # afterwards may inherit it: Qt connects straight to a bus so named, but then never
        # joins the registry.
        os.environ["AT_SPI_BUS_ADDRESS"] = self.bus.address
        try:
            Atspi.init()
        finally:
            del os.environ["AT_SPI_BUS_ADDRESS"]
        stack.callback(Atspi.exit)
        self.listener = Atspi.EventListener.new(lambda event: None)
        for event in self.EVENTS:
            self.listener.register(event)
            stack.callback(self.listener.deregister, event)
        return self

    def wait(self, condition, seconds, message, idle=None):
        """As wait() above, woken by the programs' AT-SPI events."""
        return wait(condition, seconds, message, idle)

    @staticmethod
    def application(pid):
        """The program of a process as the accessibility bus has it, None before it joins."""
        desktop = Atspi.get_desktop(0)
        # What the desktop holds changes as programs come: asked afresh, not from libatspi's
        # store.
        desktop.clear_cache()
        for index in range(desktop.get_child_count()):
            with contextlib.suppress(GLib.Error):
                program = desktop.get_child_at_index(index)
                if program is not None and program.get_process_id() == pid:
                    return program
        return None

    @staticmethod
    def descendants(accessible, role, depth=8):
        """Every object of a role under an accessible object, depth first, at most depth levels
        down."""
        if accessible is None or depth < 0:
            return
        if accessible.get_role() == role:
            yield accessible
        for index in range(accessible.get_child_count()):
            yield from Reader.descendants(accessible.get_child_at_index(index), role, depth - 1)
