#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine, in Wine's virtual desktop in the test's own Xvfb, where Wine
# draws Windows' own frame: what Windows knows of the window (windowfacts: styles, client
# area), the title bar as a screenshot shows it, a short game played with each
# half's letters and the left Shift, stopped with "Detener", Windows held awake once from the
# first move to "Detener" (Wine's log of the thread's execution state), and Alt+F4 ending the
# program with status 0. Wine comes as
# tools/windows.sh sets it up (WINEPREFIX and the rest in the environment); its own log is
# printed when the test fails.
# Usage: wine_session.sh PROGRAM WINDOWFACTS PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1 facts_program=$2 layout_program=$3
shots=${4:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/wine.sh"

# The layout as the Windows build has it, its lines without Windows' line ends.
windows_layout() { wine "$layout_program" | tr -d '\r'; }
load_layout windows_layout

start_wine_display

# Wine's ntdll logs each setting of a thread's execution state, which keeps Windows awake.
WINEDEBUG=warn+ntdll wine "$program" >"$work/wine.log" 2>&1 &
wine "$facts_program" "$wine_desktop" 60 >"$work/facts.txt" 2>"$work/windowfacts.log" &
facts_pid=$!
fact() { tr -d '\r' <"$work/facts.txt" | sed -n "s/^$1 //p"; }
facts_told() { [ -n "$(fact client_size)" ]; }
wait_until 600 facts_told || fail "the window did not come up"
tr -d '\r' <"$work/facts.txt"

for style in minimise_box maximise_box sizing_border; do
    [ "$(fact "$style")" = 0 ] || fail "the window has a $style"
done
[ "$(fact caption_bar) $(fact system_menu)" = "1 1" ] || fail "no caption bar with a system menu"
[ "$(fact client_size)" = "${client_size/ /x}" ] ||
    fail "the client area is $(fact client_size), not ${client_size/ /x}"

# Where the client area is on the X screen: Wine's desktop window, as X has it, and the client
# area within it, as Windows has it.
wait_until 100 find_wine_desktop || fail "no Wine desktop window"
read -r desktop_left desktop_top < <(xwininfo -id "$desktop" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
read -r client_left client_top <<<"$(fact client_origin)"
origin_x=$((desktop_left + client_left)) origin_y=$((desktop_top + client_top))
# Without a window manager X gives the keys to the window under the pointer.
xdotool mousemove --window "$desktop" 2 2

# Prints a region of a screenshot, given in the clock's client coordinates, as a checksum.
client_region_sum() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    picture digest "$shot" "$w" "$h" $((origin_x + x)) $((origin_y + y))
}

# The title bar: the band above the client area, from its left to its right end. Its one
# control is the close box, at the right; the caption text is left of it.
import -window root "$shots/wine-start.png"
read -r width _ <<<"$client_size"
mapfile -t controls < <(picture controls "$shots/wine-start.png" "$width" 8 "$origin_x" $((origin_y - 14)))
printf 'title bar: %s\n' "${controls[@]}"
read -r close_first close_last <<<"${controls[-1]}"
[ $((close_last - close_first)) -ge 10 ] && [ "$close_last" -ge $((origin_x + width - 12)) ] ||
    fail "no close box at the title bar's right end"

read -ra left_fields <<<"${place[left_fields]}"
read -ra right_fields <<<"${place[right_fields]}"
start_left=$(client_region_sum "$shots/wine-start.png" "${left_fields[@]}")
start_right=$(client_region_sum "$shots/wine-start.png" "${right_fields[@]}")

# Looks at the screen until a side's fields show something other than they did, for at most
# 3 s: a tick is due every second. Prints what they show then.
side_changed() {
    import -window root "$2"
    now_shown=$(client_region_sum "$2" "${3:?}" "${4:?}" "${5:?}" "${6:?}")
    [ "$now_shown" != "$1" ]
}
await_change() {
    local before=$1 shot=$2
    shift 2
    wait_until 30 side_changed "$before" "$shot" "$@" || fail "the fields stayed as they were ($shot)"
    echo "$now_shown"
}

# Prints what a side's fields show in a new screenshot.
shown_now() {
    import -window root "$1"
    client_region_sum "$1" "${@:2}"
}

# How often the clock has asked Windows to stay awake (the display and the system required,
# continuously) and to let go (continuously nothing), as Wine logged it; fails unless HOLDS and
# RELEASES. Usage: check_awake HOLDS RELEASES WHEN
check_awake() {
    local holds releases
    holds=$(grep -c 'NtSetThreadExecutionState (0x80000003[,)]' "$work/wine.log" || true)
    releases=$(grep -c 'NtSetThreadExecutionState (0x80000000[,)]' "$work/wine.log" || true)
    [ "$holds $releases" = "$1 $2" ] ||
        fail "$3: the clock held Windows awake $holds times and let go $releases times," \
            "not $1 and $2"
}
check_awake 0 0 "at start"

# The left player's letter (the place of D) presses the left "Cambio": the right clock runs,
# the left one stands.
xdotool key --delay 50 d
right=$(await_change "$start_right" "$shots/wine-right-1.png" "${right_fields[@]}")
right=$(await_change "$right" "$shots/wine-right-2.png" "${right_fields[@]}")
[ "$(client_region_sum "$shots/wine-right-2.png" "${left_fields[@]}")" = "$start_left" ] ||
    fail "the left clock moved while the right one ran"
check_awake 1 0 "after the first move"
# The right player's letter (the place of K): the left clock runs.
xdotool key --delay 50 k
left=$(await_change "$start_left" "$shots/wine-left-1.png" "${left_fields[@]}")
# The left Shift, tapped alone, is the left player's "Cambio" too: the right clock again.
xdotool key --delay 50 Shift_L
right=$(shown_now "$shots/wine-switch-1.png" "${right_fields[@]}")
right=$(await_change "$right" "$shots/wine-right-3.png" "${right_fields[@]}")
# Another letter of the right half (the place of J): the left clock again. Wine gives both
# Shift keys the left one's scan code, so the right Shift is not played here.
xdotool key --delay 50 j
left=$(shown_now "$shots/wine-switch-2.png" "${left_fields[@]}")
await_change "$left" "$shots/wine-left-2.png" "${left_fields[@]}" >/dev/null
check_awake 1 0 "after three switches"
# "Detener", clicked, stops both: over the next two ticks' time neither side changes.
read -r x y w h <<<"${place[$stop_button]}"
xdotool mousemove $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) click 1
left=$(shown_now "$shots/wine-stopped.png" "${left_fields[@]}")
right=$(client_region_sum "$shots/wine-stopped.png" "${right_fields[@]}")
! wait_until 25 side_changed "$left" "$shots/wine-stopped-left.png" "${left_fields[@]}" ||
    fail "the left clock ran on after Detener"
[ "$(shown_now "$shots/wine-stopped-late.png" "${right_fields[@]}")" = "$right" ] ||
    fail "the right clock ran on after Detener"

check_awake 1 1 'after "Detener"'

xdotool key --delay 50 alt+F4
wait "$facts_pid" || fail "Alt+F4 did not end the clock"
facts_pid=
[ "$(fact exit_status)" = 0 ] || fail "the clock ended with status $(fact exit_status)"
echo "PASS: Windows' frame with a close box only, a fixed client area of ${client_size/ /x}," \
    "a game played with both halves' keys and stopped, ended by Alt+F4 with status 0"
