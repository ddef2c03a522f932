#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built clock in a real X server under a storm of real clicks on its three buttons. After
# it, at most one side moves and it is the side the last click chose, every field holds a
# text the clock can write, a further click still starts and stops sides, and the close box
# ends the program with status 0. The screenshots cannot read the fields, so their texts are
# read as a screen reader would, over the accessibility bus.
# Usage: xvfb_clickstorm.sh PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${3:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$2"

clicks=300
# Window coordinates of the buttons' middles, and the side each one sets running (0: none):
# the left "Cambio" hands the move to the right side.
declare -A button_at runs_after=([$left_switch]=2 [$right_switch]=1 [$stop_button]=0)
for name in "$left_switch" "$right_switch" "$stop_button"; do
    read -r x y w h <<<"${place[$name]}"
    button_at[$name]="$((x + w / 2)) $((y + h / 2))"
done
read -ra left_fields <<<"${place[left_fields]}"
read -ra right_fields <<<"${place[right_fields]}"

a11y_call() {
    local object=$1
    shift
    gdbus call --address "$a11y_bus" --dest "$a11y_app" --object-path "$object" "$@"
}

a11y_children() {
    a11y_call "$1" --method org.a11y.atspi.Accessible.GetChildren |
        grep -o '/org/a11y/atspi/accessible/[0-9]*'
}

# Left edge of an object in window coordinates.
a11y_left() {
    a11y_call "$1" --method org.a11y.atspi.Component.GetExtents 1 | sed 's/^((\([-0-9]*\),.*/\1/'
}

clock_on_a11y_bus() {
    a11y_app=$(gdbus call --address "$a11y_bus" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root \
        --method org.a11y.atspi.Accessible.GetChildren | grep -o "':[0-9.]*'" | tr -d "'" |
        head -n 1) && [ -n "$a11y_app" ]
}

find_clock_on_a11y_bus() {
    wait_until 50 clock_on_a11y_bus || fail "the clock did not show up on the accessibility bus"
    a11y_window=$(a11y_children /org/a11y/atspi/accessible/root | head -n 1)
}

# Prints the field texts between bars, |hours|minutes|seconds|, the left side on the first
# line and the right side on the second.
field_texts() {
    local window_left child texts
    window_left=$(a11y_left "$a11y_window")
    mapfile -t texts < <(for child in $(a11y_children "$a11y_window"); do
        [ "$(a11y_call "$child" --method org.a11y.atspi.Accessible.GetRoleName)" = "('text',)" ] ||
            continue
        echo "$(($(a11y_left "$child") - window_left)) $(a11y_call "$child" \
            --method org.a11y.atspi.Text.GetText 0 "int32 -1" | sed -e "s/^('//" -e "s/',)$//")"
    done | sort -n | cut -d' ' -f2-)
    [ "${#texts[@]}" = 6 ] || fail "the window has ${#texts[@]} text fields, not 6"
    printf '|%s|%s|%s|\n' "${texts[@]}"
}

left_side() { sed -n 1p <<<"$1"; }
right_side() { sed -n 2p <<<"$1"; }

# A side shows either what it starts with or what a tick writes: " 0" hours, minutes and
# seconds from " 0" to " 59", without leading zeros.
well_formed_side() {
    local written=' (0|[1-9]|[1-5][0-9])'
    [[ $1 == '||5||' ]] || [[ $1 =~ ^\|\ 0\|${written}\|${written}\|$ ]]
}

check_fields() {
    local reading=$1 when=$2
    well_formed_side "$(left_side "$reading")" || fail "left fields $(left_side "$reading") $when"
    well_formed_side "$(right_side "$reading")" || fail "right fields $(right_side "$reading") $when"
}

# Prints which sides changed, none, left, right or both, from each side's look before and
# after: LEFT_BEFORE LEFT_AFTER RIGHT_BEFORE RIGHT_AFTER.
changed_sides() {
    local left=0 right=0
    [ "$1" = "$2" ] || left=1
    [ "$3" = "$4" ] || right=1
    case "$left$right" in
    00) echo none ;;
    10) echo left ;;
    01) echo right ;;
    11) echo both ;;
    esac
}

# Which sides changed between two readings of the field texts.
changed_texts() {
    changed_sides "$(left_side "$1")" "$(left_side "$2")" "$(right_side "$1")" "$(right_side "$2")"
}

# Which sides' field regions changed between two screenshots.
changed_on_screen() {
    changed_sides "$(region_sum "$1" "${left_fields[@]}")" "$(region_sum "$2" "${left_fields[@]}")" \
        "$(region_sum "$1" "${right_fields[@]}")" "$(region_sum "$2" "${right_fields[@]}")"
}

side_name() {
    case $1 in
    0) echo none ;;
    1) echo left ;;
    2) echo right ;;
    esac
}

start_x_session
# The clock gets a session bus of its own, on which the accessibility bus starts; asking for
# that bus's address before the clock starts lets the clock find it at once.
launch_clock dbus-run-session -- bash -c '
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -e "s/^(.//" -e "s/.,)$//" >"$1"
    exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2"' _ "$work/a11y-bus" "$program"
a11y_bus=$(cat "$work/a11y-bus")
find_clock_on_a11y_bus
check_fields "$(field_texts)" "at start"

# The storm: one xdotool run, a click every 10 ms or so.
# It ends on both "Cambio" buttons, so that the side the one but last click started must
# have stopped.
RANDOM=20261212
names=("$right_switch" "$left_switch" "$stop_button")
presses=()
for _ in $(seq $((clicks - 2))); do
    presses+=("${names[RANDOM % 3]}")
done
presses+=("$left_switch" "$right_switch")
storm=()
for last in "${presses[@]}"; do
    read -ra at <<<"${button_at[$last]}"
    storm+=(mousemove --window "$window" "${at[@]}" click --delay 10 1)
done
started=$(date +%s%N)
xdotool "${storm[@]}"
echo "$clicks clicks in $((($(date +%s%N) - started) / 1000000)) ms, the last on $last"
# Lets the clock handle the clicks still queued for it.
sleep 0.5

before=$(field_texts)
screenshot "$shots/clickstorm-after-1.png"
sleep 2
after=$(field_texts)
screenshot "$shots/clickstorm-after-2.png"
check_fields "$before" "after the storm"
check_fields "$after" "2 s after the storm"
expected=$(side_name "${runs_after[$last]}")
moved=$(changed_texts "$before" "$after")
[ "$moved" = "$expected" ] || fail "after the storm $moved moved, not $expected: $before $after"
moved=$(changed_on_screen "$shots/clickstorm-after-1.png" "$shots/clickstorm-after-2.png")
[ "$moved" = "$expected" ] || fail "on screen $moved moved after the storm, not $expected"

# Still answering: "Detener" stops everything, then the left "Cambio" starts the right side.
click_control "$stop_button"
sleep 0.3
stopped=$(field_texts)
sleep 1.5
[ "$(field_texts)" = "$stopped" ] || fail "a side moved after Detener: $stopped $(field_texts)"
click_control "$left_switch"
sleep 2.2
running=$(field_texts)
check_fields "$running" "after a further click"
[ "$(changed_texts "$stopped" "$running")" = right ] ||
    fail "the right side did not start after the storm: $stopped $running"

close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: $clicks clicks, then only $expected moved, fields well formed, still answering," \
    "closed with status 0"
