#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock under a full X11 window manager that honours the window's hints, started as
# a desktop session starts programs (no QT_QPA_PLATFORM): the window manager allows neither
# maximising nor minimising nor resizing, and after maximise, resize and full-screen requests
# the window still has its one size; the close box ends it with status 0.
# Usage: wm_session.sh PROGRAM xfwm4|metacity PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
wm=$2
shots=${4:-$PWD}
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
# shellcheck source=../support/desktops.sh
source "$(dirname "$0")/../support/desktops.sh"
load_layout "$3"
read -r client_width client_height <<<"$client_size"

# A window manager handles requests in order: once it has put the window above the others,
# it has dealt with every request sent before.
mark_above() {
    wmctrl -i -r "$window" -b "$1,above"
}
latest_state_has_above() {
    ! latest_state_lacks ABOVE
}
back_to_normal() {
    latest_state_lacks ABOVE FULLSCREEN && has_client_size "${client_width}x$client_height"
}

start_work
start_window_manager "$wm"
launch_as_desktop "$program"
echo "platform: xcb on $DISPLAY (window manager: $wm_name)"
has_client_size "${client_width}x$client_height" ||
    fail "client area is $(client_size), not ${client_width}x$client_height"
check_size_hints "$client_width" "$client_height"

actions=$(window_property _NET_WM_ALLOWED_ACTIONS)
echo "allowed actions: $actions"
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "$wm does not allow closing"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE RESIZE; do
    ! grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "$wm allows $action"
done

spy_states
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$window" -e 0,-1,-1,640,400
mark_above add
wait_until 100 latest_state_has_above || fail "$wm never handled the requests"
! grep -q MAXIMIZED "$work/states.log" || fail "$wm maximised the window"
has_client_size "${client_width}x$client_height" ||
    fail "after maximise and resize requests the window is $(client_size)"
echo "maximise and resize requests: refused by $wm, still $(client_size)"

wmctrl -i -r "$window" -b add,fullscreen
mark_above remove
wait_until 100 back_to_normal ||
    fail "after a full-screen request the window is $(client_size), state: $(tail -n 1 "$work/states.log")"
if grep -q FULLSCREEN "$work/states.log"; then
    echo "full-screen request: granted by $wm, handed back by the clock, still $(client_size)"
else
    echo "full-screen request: refused by $wm, still $(client_size)"
fi

screenshot "$shots/tirvalend-$wm.png"
close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: $wm allows close, not maximise, minimise or resize; the size holds; status 0"
