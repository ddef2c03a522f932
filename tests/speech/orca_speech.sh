#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The built clock with the real screen reader, Orca, as a blind player uses it: keys and clicks
# on a real X server, on a session bus and accessibility bus of the test's own. Orca's debug
# log records every utterance, even with no speech synthesiser, and the test reads it: at start
# Orca reads the focused left "Cambio" with both times; Enter on it names the right clock as
# running with its time; the clock then ticks on with nobody speaking; a key of the number row
# tells both times as they are then, in words, and so does "Where am I" (KP_Enter); a click on
# "Detener" tells that both clocks stopped, and the key left of 1 and "Where am I" on it tell
# the times they stopped at. Orca 43 (Debian 12), 48 (Debian 13) and 51 (trixie-backports,
# Debian testing) word and log this differently; each form is matched where it comes.
#
# Orca 48.0 to 48.6 repeat on "Where am I" the first text they read of a button (a fault of
# theirs, found in the installed Orca's source); with such an Orca an earlier reading passes.
# With TIRVALEND_WHERE_AM_I=current in the environment the test demands the current times of
# "Where am I", and fails on such an Orca: for a run with an Orca known to be mended.
# Usage: orca_speech.sh PROGRAM PRINTLAYOUT
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$2"

# Orca's own words (role names, "Screen reader on.") in English, whatever the machine's.
export LC_ALL=C.UTF-8 LANGUAGE=

start_x_session
# Home, settings and runtime folders of the test's own: Orca and the accessibility bus keep
# their files there, and no setting of the machine's user is read or written.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_DATA_HOME/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
debug_log=$work/orca-debug.out

trap 'kill ${app_pid:-} ${orca_pid:-} ${bus_pid:-} $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

# On failure: what Orca said, then the end of its debug log, then the other logs.
orca_fail() {
    grep -a "SPEECH OUTPUT" "$debug_log" >"$work/orca-speech.log" 2>/dev/null || true
    tail -n 300 "$debug_log" >"$work/orca-debug-tail.log" 2>/dev/null || true
    fail "$@"
}

# The session bus; the accessibility bus starts on it when first asked for.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" \
    --print-address=3 3>"$work/session-bus-address" >"$work/dbus.log" 2>&1 &
bus_pid=$!
wait_until 100 test -s "$work/session-bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus-address")
export DBUS_SESSION_BUS_ADDRESS

# Orca reads its customisations from its preferences folder, $XDG_DATA_HOME/orca (Orca 51 takes
# no other): its debug log written line by line, so that the test sees each utterance as it
# comes; no speech server and no braille display to look for, so that it starts at once and the
# same on every machine. Orca 49 and later have no such settings module, and write their debug
# log line by line anyway; they look for both and go on without them.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug

try:
    import orca.settings
except ImportError:
    pass
else:
    orca.debug.debugFile.reconfigure(line_buffering=True)
    orca.settings.speechServerFactory = ""
    orca.settings.enableBraille = False
EOF
# Orca 51 does not start while any other Orca of the same user runs on the machine, in another
# session too (the Orca test of another build, say); it is waited for.
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
wait_until 1200 no_other_orca || fail "another Orca of this user kept running for 2 minutes"
orca --debug-file "$debug_log" >"$work/orca.log" 2>&1 &
orca_pid=$!

# Prints the utterances in Orca's log, one a line, without Orca's voice settings (Orca 48 puts a
# space before them, Orca 43 and 51 none; 51 may carry them on to the next line).
utterances() {
    sed -n -E "s/.*SPEECH OUTPUT: '(.*)' ?\{.*/\1/p" "$debug_log" 2>/dev/null || true
}

spoken_count() { utterances | wc -l; }

# Waits until Orca has said something matching an extended regular expression since the
# utterance numbered SINCE; prints it. Usage: wait_for_speech SINCE PATTERN WHAT
wait_for_speech() {
    local since=$1 pattern=$2 what=$3
    wait_until 300 said_since "$since" "$pattern" "$what" ||
        orca_fail "Orca did not say $what (/$pattern/) within 30 s"
    echo "$said_now"
}

# True once Orca has said something matching PATTERN since the utterance numbered SINCE, kept
# in said_now. Usage: said_since SINCE PATTERN WHAT
said_since() {
    said_now=$(utterances | tail -n +"$(($1 + 1))" | grep -E -m 1 -- "$2") && return
    kill -0 "$orca_pid" 2>/dev/null || orca_fail "Orca ended while waiting for $3"
    false
}

# Waits for a notification spoken since the utterance numbered SINCE; prints its text, without
# the full stop Orca 43 ends it with. Orca 43 says the role and the text in one utterance
# ("notification En marcha ..."), Orca 48 in two ("notification", then the text).
# Usage: wait_for_notification SINCE WHAT
wait_for_notification() {
    local since=$1 what=$2 said at
    said=$(wait_for_speech "$since" "^notification( |$)" "$what")
    if [ "$said" = notification ]; then
        at=$(utterances | tail -n +"$((since + 1))" | grep -n -x -m 1 notification | cut -d: -f1)
        said=$(wait_for_speech "$((since + at))" "." "the text of the notification of $what")
    else
        said=${said#notification }
    fi
    echo "${said%.}"
}

# True when the installed Orca has the fault of Debian 13's Orca 48.1: its AXUtilities keeps
# the label text of every control it has read (DISPLAYED_LABEL), and the end of
# ax_utilities.py copies every function of AXUtilitiesRelation onto it, its
# _clear_all_dictionaries among them, which then stands in for AXUtilities' own: neither the
# events meant to clear that store nor its timer ever do, and no event a program sends makes
# such an Orca read a label again. Read from Orca's source, which Orca itself cannot import
# outside a running screen reader.
orca_keeps_labels() {
    /usr/bin/python3 - <<'PYTHON' 2>/dev/null
import ast, pathlib, sys
orca = pathlib.Path("/usr/lib/python3/dist-packages/orca")
utilities = ast.parse((orca / "ax_utilities.py").read_text())
relation = ast.parse((orca / "ax_utilities_relation.py").read_text())
keeps = any(isinstance(node, ast.ClassDef) and node.name == "AXUtilities"
            and "DISPLAYED_LABEL" in ast.unparse(node) for node in utilities.body)
copies_all = any(isinstance(node, ast.For) and "AXUtilitiesRelation" in ast.unparse(node.iter)
                 and not any(isinstance(step, ast.If) for step in node.body)
                 for node in utilities.body)
replaces_clearing = "def _clear_all_dictionaries" in ast.unparse(relation)
sys.exit(0 if keeps and copies_all and replaces_clearing else 1)
PYTHON
}

# A time in words, such as "4 minutos 59 segundos", "5 minutos" or "1 segundo".
time_words='[0-9]+ (minutos?|segundos?)( [0-9]+ segundos?)?'

# True, saying so, when Where am I on the button named NAME told a summary of the clock, though
# not the current one, and the installed Orca has the fault above: it then repeats whatever it
# read of that button first, at its first focus, or when a switch passed the focus over it.
# Usage: stale_reading_of_faulty_orca SAID NAME
stale_reading_of_faulty_orca() {
    local summary="(Relojes detenidos\. Reloj izquierdo: $time_words; reloj derecho: $time_words"
    summary+="|En marcha el reloj (izquierdo|derecho): $time_words; reloj (derecho|izquierdo): $time_words)"
    [[ $1 =~ ^$summary\ $2\  ]] && orca_keeps_labels || return
    [ "${TIRVALEND_WHERE_AM_I:-}" != current ] ||
        orca_fail "Where am I repeated an earlier reading, and this Orca has the fault of" \
            "Orca 48.0 to 48.6; TIRVALEND_WHERE_AM_I=current asks for an Orca without it"
    echo "KNOWN ORCA FAULT: this Orca keeps every label text it has read for good (its cache" \
        "clearing is replaced by another class's), so Where am I repeats an earlier reading"
}

# Orca 43 calls a button "push button", Orca 48 and 51 "button".
button='(push )?button'

wait_for_speech 0 "^Screen reader on" "that it is ready" >/dev/null

# Orca turns the accessibility of programs on as it starts; the clock would follow it, but
# is told so at once rather than in the middle of the first steps.
launch_clock env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"

start=$(wait_for_speech 0 "Cambio del reloj izquierdo $button" "the focused left Cambio")
echo "start: $start"
[[ $start == "Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 5 minutos Cambio"* ]] ||
    orca_fail "at start Orca said: $start"

said=$(spoken_count)
xdotool key Return
switched=$(wait_for_notification "$said" "what Enter on the left Cambio did")
echo "Enter: $switched"
[ "$switched" = "En marcha el reloj derecho: 5 minutos" ] ||
    orca_fail "after Enter Orca said: $switched"

# The right clock runs: four of its ticks reach Orca as changes of its seconds field; none of
# them may be spoken. Orca logs each event as it comes, on a line that ends with its details,
# the field's new text last: "... for [text | Segundos del reloj derecho] in [application |
# tirvalend] (0, 3,  59)" (43), "... for [text: 'Segundos del reloj derecho'] in tirvalend
# (Qt 6.8.2) (0, 3, 59)" (48), "... for [text: 'Segundos del reloj derecho' (0x7f792dd4b3c0)]
# in tirvalend (Qt 6.8.2) (0, 3,  59)" (51). 48 and 51 name the event again on other lines as
# they queue it, with words after the details.
said=$(spoken_count)
tick_events() {
    local event="EVENT MANAGER: object:text-changed:insert for"
    grep -a -c -E "$event \[text[^]]*Segundos del reloj derecho[^]]*\] in .*\)\$" "$debug_log" ||
        true
}
ticks_before=$(tick_events)
ticks_seen_since_start() { [ "$(tick_events)" -ge $((ticks_before + $1)) ]; }
wait_until 300 ticks_seen_since_start 4 || orca_fail "Orca did not see the clock tick"
[ "$(spoken_count)" = "$said" ] ||
    orca_fail "Orca spoke while the clock ticked: $(utterances | tail -n +"$((said + 1))")"
echo "ticks: $(($(tick_events) - ticks_before)) seen, nothing said"

# The right clock started at 5 minutes and shows one second less at each tick. What Orca says
# on demand must be the time shown when it is asked, not one read before: from the ticks Orca
# had seen before it was asked to those it has seen once it answered, and the one that may be
# on its way. True, saying what it told against what the clock showed, when SAID is the right
# clock running (then SUFFIX, a regular expression) with a time in those bounds.
# Usage: right_running_now SAID TICKS_ASKED SUFFIX
right_running_now() {
    local said=$1 asked=$2 suffix=$3 answered told
    answered=$(($(tick_events) - ticks_before))
    local expected="^En marcha el reloj derecho: (([0-9]+) minutos?)? ?(([0-9]+) segundos?)?"
    expected+="; reloj izquierdo: 5 minutos$suffix"
    [[ $said =~ $expected ]] || return
    told=$((${BASH_REMATCH[2]:-0} * 60 + ${BASH_REMATCH[4]:-0}))
    echo "(told $told s left on the right clock; it showed $((300 - asked)) s when asked," \
        "$((300 - answered)) s when answered)"
    [ "$told" -le $((300 - asked)) ] && [ "$told" -ge $((300 - answered - 1)) ]
}

# A key of the number row, several seconds into the game, wherever the focus is: the notice
# the clock sends after a press, now with both times, on every Orca.
said=$(spoken_count)
ticks_asked=$(($(tick_events) - ticks_before))
xdotool key 5
row=$(wait_for_notification "$said" "what the key 5 of the number row did")
echo "5: $row"
right_running_now "$row" "$ticks_asked" '$' ||
    orca_fail "after the key 5 of the number row Orca said: $row"

said=$(spoken_count)
ticks_asked=$(($(tick_events) - ticks_before))
xdotool key KP_Enter
where=$(wait_for_speech "$said" "Cambio del reloj izquierdo $button" "where the focus is")
echo "Where am I: $where"
right_running_now "$where" "$ticks_asked" " Cambio" ||
    stale_reading_of_faulty_orca "$where" "Cambio del reloj izquierdo" ||
    orca_fail "Where am I said: $where"

said=$(spoken_count)
click_control "$stop_button"
stopped=$(wait_for_notification "$said" "what Detener did")
echo "Detener: $stopped"
expected="^Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: $time_words$"
[[ $stopped =~ $expected ]] ||
    orca_fail "after Detener Orca said: $stopped"

# The click left the focus on "Detener"; asked now, it tells the times the clocks stopped at.
said=$(spoken_count)
xdotool key KP_Enter
where=$(wait_for_speech "$said" "Detener los dos relojes $button" "where the focus is, stopped")
echo "Where am I: $where"
[[ $where == "$stopped Detener los dos relojes"* ]] ||
    stale_reading_of_faulty_orca "$where" "Detener los dos relojes" ||
    orca_fail "Where am I on Detener said: $where"

# The key left of 1 tells the same times again, though nothing changed since Detener told
# them.
said=$(spoken_count)
xdotool key grave
row=$(wait_for_notification "$said" "what the key left of 1 did")
echo "grave: $row"
[ "$row" = "$stopped" ] || orca_fail "after the key left of 1 Orca said: $row"

# A letter of the left half of the keyboard presses the left "Cambio", wherever the focus is:
# heard as a click of it is.
said=$(spoken_count)
xdotool key a
keyed=$(wait_for_notification "$said" "what a letter of the left half did")
echo "a: $keyed"
expected="^En marcha el reloj derecho: $time_words$"
[[ $keyed =~ $expected ]] || orca_fail "after a letter of the left half Orca said: $keyed"

close_clock
[ "$app_status" = 0 ] || orca_fail "the clock ended with status $app_status"
echo "PASS: Orca told the start, the switch, both times on a key of the number row and on demand"
echo "and the stop, both times as they stopped, and a letter's press as a click's; silent ticks"
