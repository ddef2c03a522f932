#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built clock with the real screen reader, Orca, as a blind player uses it: keys and clicks
on a real X server, on a session bus and accessibility bus of the test's own. Orca's debug log
records every utterance, even with no speech synthesiser, and the test reads it: at start Orca
reads the focused left "Cambio" with both times; Enter on it names the right clock as running
with its time; the clock then ticks on with nobody speaking; a key of the number row tells both
times as they are then, in words, and so does "Where am I" (KP_Enter); a click on "Detener"
tells that both clocks stopped, and the key left of 1 and "Where am I" on it tell the times they
stopped at; a letter of the left half is heard as a click of the left "Cambio". Orca 43
(Debian 12), 48 (Debian 13) and 51 (trixie-backports, Debian testing) word and log this
differently; each form is matched where it comes.

Orca 48.0 to 48.6 repeat on "Where am I" the first text they read of a button (a fault of
theirs, found in the installed Orca's source); with such an Orca an earlier reading passes. With
TIRVALEND_WHERE_AM_I=current in the environment the test demands the current times of "Where am
I", and fails on such an Orca: for a run with an Orca known to be mended (.ci/orca-backports).

Usage: orca_speech.py PROGRAM PRINTLAYOUT"""

import os
import re

from accessibility import AccessibilityBus, Orca, private_home
from clock import Clock, Layout
from desktops import X11Desktop
from harness import Failure, Session, arguments, main, poll

# A time in words, such as "4 minutos 59 segundos", "5 minutos" or "1 segundo".
TIME_WORDS = r"[0-9]+ (minutos?|segundos?)( [0-9]+ segundos?)?"
# Orca 43 calls a button "push button", Orca 48 and 51 "button".
BUTTON = "(push )?button"
# A summary of the clock, as the number row, "Where am I" and a focus tell it.
SUMMARY = (rf"(Relojes detenidos\. Reloj izquierdo: {TIME_WORDS}; reloj derecho: {TIME_WORDS}"
           rf"|En marcha el reloj (izquierdo|derecho): {TIME_WORDS}; "
           rf"reloj (derecho|izquierdo): {TIME_WORDS})")
# The right clock's time as it starts, in seconds.
START = 300
# The clock ticks once a second; Orca sees the ticks of the right clock come.
TICK_SECONDS, TICKS = 30, 4
# The right clock's ticks as Orca logs each event as it comes, on a line that ends with its
# details, the field's new text last: "... for [text | Segundos del reloj derecho] in
# [application | tirvalend] (0, 3,  59)" (43), "... for [text: 'Segundos del reloj derecho'] in
# tirvalend (Qt 6.8.2) (0, 3, 59)" (48), "... for [text: 'Segundos del reloj derecho'
# (0x7f792dd4b3c0)] in tirvalend (Qt 6.8.2) (0, 3,  59)" (51). 48 and 51 name the event again
# on other lines as they queue it, with words after the details.
TICK = (r"EVENT MANAGER: object:text-changed:insert for "
        r"\[text[^]]*Segundos del reloj derecho[^]]*\] in .*\)$")


class Game:
    """The clock and Orca reading it, and what the test has seen of them so far."""

    def __init__(self, orca, clock):
        self.orca, self.clock, self.x = orca, clock, clock.x
        self.ticks_before = 0

    def ticks(self):
        """How many ticks of the right clock Orca has seen since the game began."""
        return self.orca.count_lines(TICK) - self.ticks_before

    def right_running_now(self, said, asked, suffix):
        """Whether Orca told the right clock running (then suffix, a regular expression) with
        the time shown when it was asked, not one read before: between the ticks Orca had seen
        before it was asked and those it has seen once it answered, and the one that may be on
        its way. Says what it told against what the clock showed."""
        answered = self.ticks()
        expected = (r"^En marcha el reloj derecho: (([0-9]+) minutos?)? ?(([0-9]+) segundos?)?"
                    rf"; reloj izquierdo: 5 minutos{suffix}")
        found = re.search(expected, said)
        if not found:
            return False
        told = int(found.group(2) or 0) * 60 + int(found.group(4) or 0)
        print(f"(told {told} s left on the right clock; it showed {START - asked} s when asked, "
              f"{START - answered} s when answered)")
        return START - answered - 1 <= told <= START - asked

    def stale_reading_of_faulty_orca(self, said, name):
        """Whether "Where am I" on the button named name told a summary of the clock, though not
        the current one, and the installed Orca has the fault of Orca 48.0 to 48.6: it then
        repeats whatever it read of that button first, at its first focus, or when a switch
        passed the focus over it. Says so; fails instead where TIRVALEND_WHERE_AM_I=current."""
        if not (re.search(rf"^{SUMMARY} {re.escape(name)} ", said) and self.orca.keeps_labels()):
            return False
        if os.environ.get("TIRVALEND_WHERE_AM_I") == "current":
            raise Failure("Where am I repeated an earlier reading, and this Orca has the fault of "
                          "Orca 48.0 to 48.6; TIRVALEND_WHERE_AM_I=current asks for an Orca "
                          "without it")
        print("KNOWN ORCA FAULT: this Orca keeps every label text it has read for good (its "
              "cache clearing is replaced by another class's), so Where am I repeats an earlier "
              "reading")
        return True

    def key(self, name, what):
        """Presses a key wherever the focus is, and gives the notification Orca speaks of it."""
        said = self.orca.spoken()
        self.x.tap_key(name)
        return self.orca.wait_for_notification(said, what)

    def where_am_i(self, name, what):
        """Orca's "Where am I" (KP_Enter) on the focused button named name: what Orca says of
        it."""
        said = self.orca.spoken()
        self.x.tap_key("KP_Enter")
        _, where = self.orca.wait_for_speech(said, f"{name} {BUTTON}", what)
        print(f"Where am I: {where}")
        return where


def play(args):
    with Session() as session:
        layout = Layout.of(session, args.printlayout)
        desktop = session.enter(X11Desktop(session))
        bus = session.enter(AccessibilityBus(session, {**private_home(session),
                                                       "DISPLAY": desktop.display}))
        orca = session.enter(Orca(session, desktop.display, bus))
        # Orca turns the accessibility of programs on as it starts; the clock would follow it,
        # but is told so at once rather than in the middle of the first steps.
        clock = session.enter(Clock(session, desktop, [args.program], env={
            **orca.env, "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}))
        game = Game(orca, clock)

        _, start = orca.wait_for_speech(0, f"Cambio del reloj izquierdo {BUTTON}",
                                        "the focused left Cambio")
        print(f"start: {start}")
        if not start.startswith("Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: "
                                "5 minutos Cambio"):
            raise Failure(f"at start Orca said: {start}")

        switched = game.key("Return", "what Enter on the left Cambio did")
        print(f"Enter: {switched}")
        if switched != "En marcha el reloj derecho: 5 minutos":
            raise Failure(f"after Enter Orca said: {switched}")

        # The right clock runs: its ticks reach Orca as changes of its seconds field; none of
        # them may be spoken.
        said = orca.spoken()
        game.ticks_before = orca.count_lines(TICK)
        poll(lambda: game.ticks() >= TICKS, TICK_SECONDS, "Orca did not see the clock tick")
        if orca.spoken() != said:
            raise Failure(f"Orca spoke while the clock ticked: {orca.said_since(said)}")
        print(f"ticks: {game.ticks()} seen, nothing said")

        # A key of the number row, several seconds into the game, wherever the focus is: the
        # notice the clock sends after a press, now with both times, on every Orca.
        asked = game.ticks()
        row = game.key("5", "what the key 5 of the number row did")
        print(f"5: {row}")
        if not game.right_running_now(row, asked, "$"):
            raise Failure(f"after the key 5 of the number row Orca said: {row}")

        asked = game.ticks()
        where = game.where_am_i("Cambio del reloj izquierdo", "where the focus is")
        if not (game.right_running_now(where, asked, " Cambio")
                or game.stale_reading_of_faulty_orca(where, "Cambio del reloj izquierdo")):
            raise Failure(f"Where am I said: {where}")

        said = orca.spoken()
        clock.click(layout[layout.stop_button])
        stopped = orca.wait_for_notification(said, "what Detener did")
        print(f"Detener: {stopped}")
        if not re.search(rf"^Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: "
                         rf"{TIME_WORDS}$", stopped):
            raise Failure(f"after Detener Orca said: {stopped}")

        # The click left the focus on "Detener"; asked now, it tells the times the clocks
        # stopped at.
        where = game.where_am_i("Detener los dos relojes", "where the focus is, stopped")
        if not (where.startswith(f"{stopped} Detener los dos relojes")
                or game.stale_reading_of_faulty_orca(where, "Detener los dos relojes")):
            raise Failure(f"Where am I on Detener said: {where}")

        # The key left of 1 tells the same times again, though nothing changed since Detener
        # told them.
        row = game.key("grave", "what the key left of 1 did")
        print(f"grave: {row}")
        if row != stopped:
            raise Failure(f"after the key left of 1 Orca said: {row}")

        # A letter of the left half of the keyboard presses the left "Cambio", wherever the
        # focus is: heard as a click of it is.
        keyed = game.key("a", "what a letter of the left half did")
        print(f"a: {keyed}")
        if not re.search(rf"^En marcha el reloj derecho: {TIME_WORDS}$", keyed):
            raise Failure(f"after a letter of the left half Orca said: {keyed}")

        clock.close_cleanly()
    return ("Orca told the start, the switch, both times on a key of the number row and on "
            "demand and the stop, both times as they stopped, and a letter's press as a click's; "
            "silent ticks")


if __name__ == "__main__":
    main(lambda: play(arguments(__doc__, "program", "printlayout", shots=False)))
