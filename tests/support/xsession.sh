# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window tests: a private X server with a window manager, and helpers to
# find the clock's window, look at it and press on it as a user would.

# shellcheck source=measure.sh
source "$(dirname "${BASH_SOURCE[0]}")/measure.sh"

# Waits until a command succeeds, for at most a number of tenths of a second; every test
# that waits on another program's output waits through this.
# Usage: wait_until TENTHS COMMAND...
wait_until() {
    local tenths=$1
    shift
    local tenth
    for ((tenth = 0; tenth < tenths; tenth++)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Starts Xvfb on a free display and openbox on it; both end with the calling script.
# Usage: start_x_session [WIDTHxHEIGHTxDEPTH], 800x600x24 unless given.
start_x_session() {
    work=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${1:-800x600x24}" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 100 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    # openbox runs its startup command once it manages the screen: only then is it safe to
    # map a window that has to get a frame and a close box.
    openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    trap 'kill ${app_pid:-} $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
    wait_until 300 test -e "$work/wm-ready" || fail "the window manager did not start"
}

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# openbox now and then leaves X events it has already read unhandled (a client's request to
# map its window among them) until another event comes; a throwaway root property is one.
nudge_wm() {
    xprop -root -f _TIRVALEND_NUDGE 8s -set _TIRVALEND_NUDGE x
}

# Reads the window's layout from the printlayout tool: client_size, strip_margins (how far the
# title strip and the frame reach around the client area on Wayland: left, top, right, bottom),
# the place of every control and of each side's fields and dial as
# place[NAME]="LEFT TOP WIDTH HEIGHT", and the buttons' names left_switch, right_switch and
# stop_button.
# shellcheck disable=SC2034 # set by load_layout for the tests that source this file
declare -A place=() && client_size='' strip_margins='' left_switch='' right_switch='' stop_button=''
load_layout() {
    local assignments
    assignments=$("$1") || fail "cannot read the layout from $1"
    eval "$assignments"
}

# Clicks with the real pointer in the middle of a control, by its name.
click_control() {
    local x y w h
    read -r x y w h <<<"${place[$1]}"
    click_at $((x + w / 2)) $((y + h / 2))
}

# Starts a program and waits for its visible window captioned exactly Tirvalend.
launch_clock() {
    QT_QPA_PLATFORM=xcb "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=
    wait_until 200 nudged_find_clock_window || fail "no window captioned Tirvalend appeared"
    # The window manager maps its frame first; the client paints after.
    wait_until 100 window_painted || fail "the window was never painted"
}

find_clock_window() {
    window=$(xdotool search --onlyvisible --name '^Tirvalend$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

nudged_find_clock_window() {
    find_clock_window || {
        nudge_wm
        false
    }
}

# True once the window shows a picture: a window not yet painted is one flat colour, the
# clock's wooden case has hundreds, at any scale.
window_painted() {
    [ "$(import -window "$window" -format %k info: 2>/dev/null || echo 0)" -gt 64 ]
}

# Prints the client area's left, top, width and height on the screen.
window_geometry() {
    xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Saves a picture of the whole screen.
screenshot() {
    import -window root "$1"
}

# Prints a region of a screenshot, given in window coordinates, as a checksum of its pixels.
region_sum() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 left top
    read -r left top _ _ < <(window_geometry)
    picture digest "$shot" "$w" "$h" $((left + x)) $((top + y))
}

# Prints the colour of one pixel of a screenshot, in window coordinates, as r,g,b.
pixel_at() {
    local shot=$1 x=$2 y=$3 left top
    read -r left top _ _ < <(window_geometry)
    picture pixel "$shot" $((left + x)) $((top + y))
}

# Clicks with the real pointer at a point of the window.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Asks the window manager to close the window, as its close box does, and waits for the
# program to end; sets app_status to its exit status.
# shellcheck disable=SC2034 # app_status is read by the tests that source this file
close_clock() {
    wmctrl -i -c "$window"
    timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the clock did not end on close"
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=
}
