#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock in weston, a Wayland compositor, started as a Wayland desktop session starts
# programs: WAYLAND_DISPLAY and Xwayland's DISPLAY set, no QT_QPA_PLATFORM. It must come up
# through Xwayland, whose window manager draws the title bar by the window's hints: close box
# only, one size that a maximise or full-screen request does not change, and the close box
# ends it with status 0. With Wayland alone it must still come up, natively, and ask the
# compositor for its one size under its app id.
# Usage: weston_session.sh PROGRAM CLOSE_REQUEST APP_ID PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
close_request=$2
app_id=$3
shots=${5:-$PWD}
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
# shellcheck source=../support/desktops.sh
source "$(dirname "$0")/../support/desktops.sh"
load_layout "$4"
read -r client_width client_height <<<"$client_size"

# Takes a screenshot of weston's whole output (the desktop, not only Xwayland's windows).
weston_screenshot() {
    (cd "$work" && weston-screenshooter) || fail "weston took no screenshot"
    mv "$work"/wayland-screenshot-*.png "$1"
}

# Asks the window manager for a state, and waits until the window was given it and has handed
# it back, at its one size. Weston's window manager grants both whatever the hints say.
request_and_expect_handed_back() {
    local request=$1 state=$2
    wmctrl -i -r "$window" -b "add,$request"
    wait_until 100 grep -q "$state" "$work/states.log" ||
        fail "weston never gave the window $state"
    wait_until 100 handed_back "$state" ||
        fail "after $state the window is $(client_size), state: $(tail -n 1 "$work/states.log")"
    echo "$request: weston granted it, the clock handed it back, still $(client_size)"
}

handed_back() {
    latest_state_lacks "$1" && has_client_size "${client_width}x$client_height"
}

start_work
start_weston xwayland
launch_as_desktop "$program"

# Came up through Xwayland: the window is an X11 window of this very process.
[ "$(window_property _NET_WM_PID)" = "$app_pid" ] || fail "the X11 window is not the clock's"
echo "platform: xcb through Xwayland on $DISPLAY (window manager: $wm_name)"
has_client_size "${client_width}x$client_height" ||
    fail "client area is $(client_size), not ${client_width}x$client_height"
check_size_hints "$client_width" "$client_height"
echo "hints: $(window_property _MOTIF_WM_HINTS) (Motif);" \
    "minimum = maximum = ${client_width}x$client_height"
echo "weston's window manager supports: $(xprop -root _NET_SUPPORTED | sed 's/^[^=]*= //')"

spy_states
request_and_expect_handed_back maximized_vert,maximized_horz MAXIMIZED
request_and_expect_handed_back fullscreen FULLSCREEN
weston_screenshot "$shots/tirvalend-weston-xwayland.png"

"$close_request" "$window" || fail "could not send the close request"
wait_for_exit
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "closed with status 0"

start_weston wayland-only
env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$program" >"$work/wayland-app.log" 2>&1 &
app_pid=$!
# The first buffer attached to the window: its title, sizes and app id were sent before it.
# libwayland up to 1.22 logs an object as wl_surface@13, from 1.23 as wl_surface#13.
wait_until 100 grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/wayland-app.log" ||
    fail "no window on the Wayland-only desktop"
for request in "set_min_size($client_width, $client_height)" \
    "set_max_size($client_width, $client_height)" "set_app_id(\"$app_id\")" \
    'set_title("Tirvalend")'; do
    grep -qF "xdg_toplevel" <(grep -F -- "$request" "$work/wayland-app.log") ||
        fail "the window never asked xdg_toplevel.$request"
done
echo "Wayland only: platform wayland; asked for min = max = ${client_width}x$client_height, app id $app_id"
weston_screenshot "$shots/tirvalend-weston-wayland.png"
echo "PASS: Xwayland chosen beside Wayland, close-only hints, size held, status 0; Wayland alone works"
