#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built clock in a real X server, played by two players on one keyboard, the keys typed by
# xdotool: a letter of the left half or a tap of Left Shift hands the move to the right clock,
# a letter of the right half or a tap of Right Shift to the left one, and each time the clock
# that should run is seen to move on the screen while the other stands still. Shift+Tab moves
# the focus and presses nothing; Ctrl+A presses nothing. Then the keyboard layout changes to
# Dvorak, German and Spanish, and the keys that type other letters there keep their halves.
# Last, the clock runs as a native Wayland client of weston, which runs nested in the same X
# server and hands xdotool's keys on as Wayland key events, and a few moves are played there.
# Usage: xvfb_keys.sh PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${3:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$2"

shot=$shots/tirvalend-keys.png
read -ra left_fields <<<"${place[left_fields]}"
read -ra right_fields <<<"${place[right_fields]}"

# Takes a picture of the screen and prints what a control (or group of fields) shows there,
# as a checksum of its pixels.
look_at() {
    local area
    read -ra area <<<"${place[$1]}"
    screenshot "$shot"
    region_sum "$shot" "${area[@]}"
}

# Waits until a control or group of fields shows something other than BEFORE, for at most 3 s
# (a running clock ticks every second); prints what it shows then.
await_change() {
    local name=$1 before=$2 why=$3
    wait_until 30 shows_other_than "$name" "$before" || fail "$name stayed as it was $why"
    echo "$now_shown"
}

shows_other_than() {
    now_shown=$(look_at "$1")
    [ "$now_shown" != "$2" ]
}

# Checks that the clock on SIDE (left or right) runs and the other stands: two ticks of SIDE
# seen on the screen, and the other clock the same at both.
expect_running() {
    local side=$1 why=$2 other=left first second still
    [ "$side" = left ] && other=right
    first=$(await_change "${side}_fields" "$(look_at "${side}_fields")" "$why")
    still=$(look_at "${other}_fields")
    second=$(await_change "${side}_fields" "$first" "$why")
    [ "$(look_at "${other}_fields")" = "$still" ] || fail "the $other clock moved too $why"
    [ "$second" != "$first" ] || fail "the $side clock did not tick twice $why"
}

# Types keys, each named by its keysym in the current layout or by its keycode.
type_keys() {
    xdotool key "$@"
}

start_x_session
launch_clock "$program"
xdotool windowactivate --sync "$window" || fail "the clock's window did not take the keyboard"

start_left=$(look_at left_fields)
start_right=$(look_at right_fields)
# US layout, as the X server starts: the left player types a (keycode 38) and the right
# clock starts; the right player answers with l (46).
type_keys a
expect_running right "after a"
[ "$(look_at left_fields)" = "$start_left" ] || fail "the left clock moved after a"
type_keys l
expect_running left "after l"
[ "$(look_at right_fields)" != "$start_right" ] || fail "the right clock never moved"

# The right player's press left the focus on bot1; Shift+Tab takes it back round to bot3,
# and its Left Shift, pressed with Tab, does not hand the move on.
focus_was=$(look_at "$right_switch")
stop_was=$(look_at "$stop_button")
type_keys shift+Tab
await_change "$right_switch" "$focus_was" "after Shift+Tab" >/dev/null
await_change "$stop_button" "$stop_was" "after Shift+Tab" >/dev/null
expect_running left "after Shift+Tab"
type_keys ctrl+a
expect_running left "after Ctrl+A"

# Shift taps alone, by keycode: xdotool holds Left Shift down for a Right Shift typed by name.
type_keys 50
expect_running right "after a tap of Left Shift"
type_keys 62
expect_running left "after a tap of Right Shift"

# Dvorak types u on the F key and s on the ; key: u hands the left player's move on.
setxkbmap -layout us -variant dvorak || fail "cannot switch the keyboard to Dvorak"
type_keys u
expect_running right "after u on Dvorak"
type_keys s
expect_running left "after s on Dvorak"
# German swaps Y and Z: y stands in the left half, z in the right one.
setxkbmap -layout de || fail "cannot switch the keyboard to German"
type_keys y
expect_running right "after y on German"
type_keys z
expect_running left "after z on German"
# Spanish has ñ right of L.
setxkbmap -layout es || fail "cannot switch the keyboard to Spanish"
type_keys q
expect_running right "after q on Spanish"
type_keys ntilde
expect_running left "after ñ on Spanish"

close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "X11: a game by both halves of the keyboard, on US, Dvorak, German and Spanish layouts"

# Weston in a window of this X server, its own Wayland display in a folder of the test's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --use-pixman --width=800 --height=600 --no-config \
    --idle-time=0 --socket=tirvalend-keys --log="$work/weston.log" >"$work/weston-out.log" 2>&1 &
weston_pid=$!
trap 'kill ${app_pid:-} $weston_pid $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
# Weston logs the X window it shows its screen in.
weston_window_logged() {
    weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log")
    [ -n "$weston_window" ]
}
wait_until 100 weston_window_logged || fail "weston's window did not appear"
xdotool windowactivate --sync "$weston_window" || fail "weston's window did not take the keyboard"
# Only the clock's own lines and the Wayland key events it receives are kept of its protocol
# log: the evdev codes of the keys, which Qt turns into XKB keycodes by adding 8.
WAYLAND_DISPLAY=tirvalend-keys QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" \
    > >(grep --line-buffered -E 'wl_keyboard|^[^[]' >"$work/app.log") 2>&1 &
app_pid=$!
# libwayland 1.23 names objects wl_keyboard#N in its log, older ones wl_keyboard@N.
wait_until 100 grep -q 'wl_keyboard[@#][0-9]*\.enter(' "$work/app.log" ||
    fail "the clock never got the keyboard"

# Weston places the window where it likes, so the clocks are told apart by colour instead of
# place: the left clock's digits are light blue, the right one's light orange. Every other
# colour is blacked out of the screen's picture, which leaves the digits of one clock alone.
look_at() {
    local colour=(128 128 255)
    [ "$1" = right_fields ] && colour=(255 192 128)
    screenshot "$shot"
    picture colour-digest "$shot" "${colour[@]}"
}

# Still the Spanish layout; a and ñ are typed by keysym, the Shifts by keycode.
type_keys a
expect_running right "after a on Wayland"
type_keys ntilde
expect_running left "after ñ on Wayland"
type_keys 50
expect_running right "after a tap of Left Shift on Wayland"
type_keys 62
expect_running left "after a tap of Right Shift on Wayland"
grep -qE 'wl_keyboard[@#][0-9]+\.key\([0-9]+, [0-9]+, 30, 1\)' "$work/app.log" ||
    fail "the clock was not sent a as evdev code 30 over Wayland"
echo "Wayland: the same halves, the keys received as evdev codes"
echo "PASS: a game by both halves of the keyboard on X11 and on Wayland"
