# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The core of the real-session tests: the work folder, the programs a test starts (each ended,
whatever happens), the bounded waits, and how a test ends: PASS and status 0, FAIL and 1, or
SKIP and 77."""

import argparse
import contextlib
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


class Failure(Exception):
    """A check that did not hold: the test fails with its message."""


class Skip(Exception):
    """Something the test needs is missing here: the test is skipped, saying what."""


def poll(condition, seconds, message, interval=0.05):
    """Returns the first true value of condition, asked again every interval for at most seconds
    (for what no event tells, such as a line a program writes to its log); fails with message."""
    deadline = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= deadline:
            raise Failure(message)
        time.sleep(interval)


def read_line(fd, seconds, message):
    """Reads one line from a pipe that a starting program writes to once it is ready (Xvfb's
    -displayfd, dbus-daemon's --print-address), for at most seconds; fails with message."""
    deadline, text = time.monotonic() + seconds, b""
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(message)
        chunk = os.read(fd, 4096)
        if not chunk:
            raise Failure(message)
        text += chunk
    return text.decode().strip()


class Process:
    """One program a test runs, its output in a log of the work folder named after it (one name,
    one program); ended on leaving, with every process it started in turn."""

    STOP_SECONDS = 5

    def __init__(self, session, name, argv, env=None, unset=(), pass_fds=(), split_stderr=False):
        self.session, self.name, self.argv = session, name, [str(arg) for arg in argv]
        self.environment = {key: value for key, value in os.environ.items() if key not in unset}
        self.environment.update(env or {})
        self.pass_fds, self.split_stderr = pass_fds, split_stderr
        self.log = session.path(name + ".log")
        self.stderr_log = session.path(name + "-stderr.log")
        self.popen = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *failure):
        self.stop()

    def start(self):
        stderr = subprocess.STDOUT
        with contextlib.ExitStack() as files:
            out = files.enter_context(open(self.log, "wb"))
            if self.split_stderr:
                stderr = files.enter_context(open(self.stderr_log, "wb"))
            # A session of its own: stop() ends, with the program, what it started.
            self.popen = subprocess.Popen(self.argv, stdin=subprocess.DEVNULL, stdout=out,
                                          stderr=stderr, env=self.environment,
                                          pass_fds=self.pass_fds, start_new_session=True)
        return self

    def stop(self):
        """Ends the program and its group, the one place a test ends what it started: SIGTERM,
        a bounded wait, then SIGKILL; returns its exit status."""
        if self.popen is None:
            return None
        if self.popen.returncode is not None:
            # Waited for already: its number may be another's by now.
            return self.popen.returncode
        for sent in (signal.SIGTERM, signal.SIGKILL):
            with contextlib.suppress(ProcessLookupError, PermissionError):
                os.killpg(self.popen.pid, sent)
            with contextlib.suppress(subprocess.TimeoutExpired):
                return self.popen.wait(self.STOP_SECONDS)
        return self.popen.wait()

    def wait(self, seconds, message):
        """The program's exit status once it has ended by itself, within seconds; fails with
        message if it is still running then."""
        try:
            return self.popen.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(message) from None

    def check_running(self):
        """Fails if the program has ended already."""
        if self.popen.poll() is not None:
            raise Failure(f"{self.name} ended with status {self.popen.returncode}")

    def output(self, stream="log"):
        """What the program has written: its log, or its own stderr where split_stderr."""
        path = self.log if stream == "log" else self.stderr_log
        with open(path, encoding="utf-8", errors="replace") as text:
            return text.read()

    def wait_for_line(self, pattern, seconds, message):
        """The first line of the log matching a regular expression, once the program has written
        it, within seconds; fails with message if it has not, or has ended without."""

        def written():
            found = re.search(pattern, self.output(), re.MULTILINE)
            if not found:
                self.check_running()
            return found

        return poll(written, seconds, message).group(0)

    def wait_for_lines(self, pattern, count, seconds, message):
        """Waits until count lines of the log in all match a regular expression, within seconds;
        fails with message if they have not, or the program has ended first."""

        def written():
            if len(re.findall(pattern, self.output(), re.MULTILINE)) >= count:
                return True
            self.check_running()
            return False

        poll(written, seconds, message)


def start_announcing(stack, session, name, command, message, env=None):
    """Starts a program that writes a line to a descriptor once it is ready, as Xvfb's
    -displayfd and dbus-daemon's --print-address do, for the rest of the stack; command(fd)
    gives its command line. Gives the line, or fails with message if none comes within 10 s."""
    read, write = os.pipe()
    stack.callback(os.close, read)
    with os.fdopen(write, "wb"):
        stack.enter_context(Process(session, name, command(write), env=env, pass_fds=(write,)))
    return read_line(read, 10, message)


class Setup:
    """Something a test sets up from processes and other setups: what setup() enters in its
    stack is ended in reverse order on leaving, and also when setting up fails half way."""

    def __enter__(self):
        with contextlib.ExitStack() as stack:
            entered = self.setup(stack)
            self._stack = stack.pop_all()
        return entered

    def __exit__(self, *failure):
        return self._stack.__exit__(*failure)

    def setup(self, stack):
        raise NotImplementedError


class Session:
    """A test's work folder and all that runs in it: on leaving, ends what it holds in reverse
    order, shows every log when a check has failed, and removes the folder."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="tirvalend-")
        self._stack = contextlib.ExitStack()
        return self

    def __exit__(self, kind, failure, trace):
        try:
            self._stack.__exit__(kind, failure, trace)
        finally:
            if kind is not None and not issubclass(kind, Skip):
                self.show_logs()
            shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.folder, name)

    def enter(self, manager):
        """Enters a context manager for the rest of the session, and returns what it gives."""
        return self._stack.enter_context(manager)

    def start(self, name, argv, **options):
        """Starts a program (see Process) that runs for the rest of the session."""
        return self.enter(Process(self, name, argv, **options))

    def show_logs(self):
        # What the test printed comes first, as it came first.
        sys.stdout.flush()
        for name in sorted(os.listdir(self.folder)):
            path = self.path(name)
            if name.endswith(".log") and os.path.getsize(path):
                with open(path, encoding="utf-8", errors="replace") as log:
                    text = log.read()
                ending = "" if text.endswith("\n") else "\n"
                print(f"--- {name}\n{text}", file=sys.stderr, end=ending)
        sys.stderr.flush()


def run_to_end(session, name, argv, seconds, **options):
    """Runs a program until it ends by itself, within seconds, with its stderr apart; returns its
    exit status, its stdout and its stderr."""
    with Process(session, name, argv, split_stderr=True, **options) as program:
        status = program.wait(seconds, f"{name} did not end within {seconds} s")
        return status, program.output(), program.output("stderr")


def arguments(usage, *names, shots=True):
    """The test's command line: the arguments named, in order, then, with shots, the folder
    that keeps its screenshots (the current one unless given)."""
    parser = argparse.ArgumentParser(description=usage)
    for name in names:
        parser.add_argument(name)
    if shots:
        parser.add_argument("shots", nargs="?", default=os.getcwd())
    return parser.parse_args()


def main(test):
    """Runs a test's body and ends the test: PASS with the summary it returns, FAIL with the
    message of a Failure, SKIP with that of a Skip."""
    try:
        summary = test()
    except Failure as failure:
        sys.stdout.flush()
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    except Skip as skip:
        print(f"SKIP: {skip}")
        sys.exit(SKIPPED)
    print(f"PASS: {summary}")
    sys.exit(0)
