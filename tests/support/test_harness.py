#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real-session tests' processes and work folder: whatever a test starts is ended when it
leaves, also when a check fails inside, and a failure shows every log; a test that left a
program behind would hold up every test after it."""

import contextlib
import io
import os
import signal
import unittest
import unittest.mock

from harness import (Failure, Process, Session, Setup, Skip, arguments, main, poll, read_line,
                     run_to_end, start_announcing)


def gone(pid):
    """Whether a process has ended: no such process, or one ended that nobody has waited for."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


def failing_session(body):
    """Runs body(session) in a session, expecting it to fail; gives what the session printed
    on stderr and the session."""
    printed = io.StringIO()
    with contextlib.redirect_stderr(printed), contextlib.suppress(Failure):
        with Session() as session:
            body(session)
    return printed.getvalue(), session


class SleeperThenFailure(Setup):
    """A setup that starts a program and then fails, as a desktop whose window manager never
    comes up does."""

    def __init__(self, session):
        self.session = session

    def setup(self, stack):
        self.sleeper = stack.enter_context(Process(self.session, "sleeper", ["sleep", "100"]))
        raise Failure("the window manager did not start")


class Processes(unittest.TestCase):
    def test_a_failed_check_ends_the_program_and_what_it_started(self):
        started = {}

        def body(session):
            started["shell"] = session.start("shell", ["sh", "-c", "sleep 100 & echo $!; wait"])
            started["sleep"] = int(started["shell"].wait_for_line(r"^\d+$", 10, "no pid"))
            raise Failure("a check failed")

        failing_session(body)
        self.assertIsNotNone(started["shell"].popen.returncode)
        poll(lambda: gone(started["sleep"]), 10, "the shell's sleep outlived the session")

    def test_a_failure_shows_every_log_and_the_folder_goes(self):
        def body(session):
            talker = ["sh", "-c", "echo said before failing; exec sleep 100"]
            with Process(session, "talker", talker) as talker:
                talker.wait_for_line("said before failing", 10, "the talker said nothing")
                raise Failure("a check failed")

        printed, session = failing_session(body)
        self.assertIn("--- talker.log\nsaid before failing\n", printed)
        self.assertFalse(os.path.exists(session.folder))

    def test_a_setup_failing_half_way_ends_what_it_started(self):
        setups = []

        def body(session):
            setups.append(SleeperThenFailure(session))
            session.enter(setups[0])

        failing_session(body)
        self.assertEqual(setups[0].sleeper.popen.returncode, -signal.SIGTERM)

    @unittest.mock.patch.object(Process, "STOP_SECONDS", 0.2)
    def test_a_program_deaf_to_sigterm_is_killed(self):
        started = []

        def body(session):
            started.append(session.start("deaf", [
                "sh", "-c", "trap '' TERM; echo deaf; while :; do sleep 1; done"]))
            started[0].wait_for_line("deaf", 10, "the program did not start")
            raise Failure("a check failed")

        failing_session(body)
        self.assertEqual(started[0].popen.returncode, -signal.SIGKILL)

    def test_a_skip_shows_no_log(self):
        printed = io.StringIO()
        with contextlib.redirect_stderr(printed), contextlib.suppress(Skip):
            with Session() as session:
                session.start("quiet", ["sh", "-c", "echo not to be shown; exec sleep 100"])
                raise Skip("nothing to test here")
        self.assertEqual(printed.getvalue(), "")

    def test_waits_are_bounded(self):
        with Session() as session:
            sleeper = session.start("sleeper", ["sleep", "100"])
            with self.assertRaisesRegex(Failure, "still asleep"):
                sleeper.wait(0.1, "still asleep")
            ended = session.start("ended", ["true"])
            with self.assertRaisesRegex(Failure, "ended ended with status 0"):
                ended.wait_for_line("never written", 10, "unused")
            read, write = os.pipe()
            with self.assertRaisesRegex(Failure, "nobody wrote"):
                read_line(read, 0.1, "nobody wrote")
            os.close(read)
            os.close(write)

    def test_a_program_that_says_it_is_ready(self):
        with Session() as session, contextlib.ExitStack() as stack:
            line = start_announcing(stack, session, "ready", lambda fd: [
                "sh", "-c", f"echo listening on 7 >&{fd}; exec sleep 100"], "unused")
            self.assertEqual(line, "listening on 7")
            with self.assertRaisesRegex(Failure, "said nothing"):
                start_announcing(stack, session, "silent", lambda fd: ["true"], "said nothing")

    def test_a_program_run_to_its_end(self):
        with Session() as session:
            status, out, err = run_to_end(
                session, "two", ["sh", "-c", "echo out; echo err >&2; exit 3"], 10)
        self.assertEqual((status, out, err), (3, "out\n", "err\n"))


class Ending(unittest.TestCase):
    def ended(self, test):
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed), contextlib.redirect_stderr(printed):
            with self.assertRaises(SystemExit) as end:
                main(test)
        return end.exception.code, printed.getvalue()

    def test_pass_fail_and_skip(self):
        def failing():
            raise Failure("the dial is not white")

        def skipped():
            raise Skip("no mutter here")

        self.assertEqual(self.ended(lambda: "all seen"), (0, "PASS: all seen\n"))
        self.assertEqual(self.ended(failing), (1, "FAIL: the dial is not white\n"))
        self.assertEqual(self.ended(skipped), (77, "SKIP: no mutter here\n"))

    def test_the_command_line(self):
        with unittest.mock.patch("sys.argv", ["game.py", "clock", "layout"]):
            self.assertEqual(vars(arguments("usage", "program", "printlayout")),
                             {"program": "clock", "printlayout": "layout", "shots": os.getcwd()})


if __name__ == "__main__":
    unittest.main()
