#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built clock in a real X server, used as a person would: it shows its window, a real
# click on the left "Cambio" starts the right clock, and the close box ends it with status 0.
# Usage: xvfb_game.sh PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${3:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$2"

start_x_session
launch_clock "$program"

read -r _ _ width height < <(window_geometry)
[ "$width $height" = "$client_size" ] || fail "client area is ${width}x${height}, not $client_size"

screenshot "$shots/tirvalend-start.png"
# Below the fields in the left dial, and on its left outline.
read -r x y w h <<<"${place[left_dial]}"
[ "$(pixel_at "$shots/tirvalend-start.png" $((x + w / 2)) $((y + h - 10)))" = 255,255,255 ] ||
    fail "no white dial"
[ "$(pixel_at "$shots/tirvalend-start.png" $((x - 1)) $((y + h / 2)))" = 0,0,0 ] ||
    fail "no dial outline"
read -ra left_fields <<<"${place[left_fields]}"
read -ra right_fields <<<"${place[right_fields]}"
start_left=$(region_sum "$shots/tirvalend-start.png" "${left_fields[@]}")
start_right=$(region_sum "$shots/tirvalend-start.png" "${right_fields[@]}")

# Looks at the screen until the right clock shows something other than it did, for at most
# 3 s: a tick is due every second. Prints what it shows then; the picture is left in SHOT.
await_right_clock_change() {
    wait_until 30 right_clock_shows_other_than "$1" "$2" || fail "the right clock stayed as it was"
    echo "$now_shown"
}

right_clock_shows_other_than() {
    screenshot "$2"
    now_shown=$(region_sum "$2" "${right_fields[@]}")
    [ "$now_shown" != "$1" ]
}

click_control "$left_switch"
one=$(await_right_clock_change "$start_right" "$shots/tirvalend-running-1.png")
await_right_clock_change "$one" "$shots/tirvalend-running-2.png" >/dev/null

for shot in running-1 running-2; do
    [ "$(region_sum "$shots/tirvalend-$shot.png" "${left_fields[@]}")" = "$start_left" ] ||
        fail "the left clock moved ($shot)"
done

close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: window shown, right clock counting after a real click, closed with status 0"
