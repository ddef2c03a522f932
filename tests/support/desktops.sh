# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced after xsession.sh by the tests that start the clock as a desktop session would, under
# weston (a Wayland compositor, with or without Xwayland) and the other Wayland compositors, with
# no QT_QPA_PLATFORM, so the program picks its platform itself. (Under the X11 window managers,
# xfwm4 and metacity, the Python harness does: tests/session/wm_session.py.)

# Kills the processes this script started, newest first, with what they started in turn (the
# settings services a session bus starts on demand), waits for them and removes its folder.
stop_desktop() {
    local pid pids=(${spy_pid:+"$spy_pid"} ${app_pid:+"$app_pid"} ${desktop_pids[@]+"${desktop_pids[@]}"})
    for pid in "${pids[@]}"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # A service that outlived its bus may still be writing its last settings.
    wait_until 50 rm -rf "$work" 2>/dev/null || true
}

start_work() {
    work=$(mktemp -d)
    desktop_pids=()
    trap stop_desktop EXIT
}

# Starts weston headless, drawing in memory so that it can take screenshots, in a private
# runtime folder, at an output scale if one is given. With "xwayland" it also runs Xwayland and
# exports its DISPLAY, once weston's X11 window manager manages it; with "wayland-only" it unsets
# DISPLAY. Exports WAYLAND_DISPLAY, a socket named after both arguments.
# Usage: start_weston xwayland|wayland-only [SCALE]
start_weston() {
    local socket=weston-$1${2:+-$2} options=() output_scale=()
    [ "$1" = xwayland ] && options=(--xwayland)
    [ -z "${2:-}" ] || output_scale=(--scale="$2")
    export XDG_RUNTIME_DIR=$work/runtime
    [ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --use-pixman --width=800 --height=600 --no-config \
        --idle-time=0 --debug --socket="$socket" "${options[@]}" "${output_scale[@]}" \
        --log="$work/$socket.log" >"$work/$socket-out.log" 2>&1 &
    desktop_pids+=($!)
    await_weston "$socket" "${options[@]}"
}

# Starts weston at a scale as a window of a private Xvfb (weston's X11 backend), with
# Xwayland: xdotool's pointer and keys on that Xvfb reach weston as a seat's do, which its
# headless backend, having no input at all, cannot offer; its screenshots are taken as on
# the headless backend. The Xvfb is the size of weston's output in device pixels, so that
# xdotool's coordinates are the output's. Sets host_display to the Xvfb's display and exports
# WAYLAND_DISPLAY and DISPLAY (Xwayland's).
# Usage: start_nested_weston SCALE
start_nested_weston() {
    local scale=$1 socket=weston-nested-$1 width=800 height=600
    Xvfb -displayfd 3 -screen 0 "$((width * scale))x$((height * scale))x24" -nolisten tcp \
        3>"$work/host-$scale" 2>"$work/xvfb-$scale.log" &
    desktop_pids+=($!)
    wait_until 100 test -s "$work/host-$scale" || fail "Xvfb did not start"
    host_display=":$(cat "$work/host-$scale")"
    export XDG_RUNTIME_DIR=$work/runtime
    [ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
    DISPLAY=$host_display weston --backend=x11-backend.so --use-pixman --width=$width \
        --height=$height --scale="$scale" --no-config --idle-time=0 --debug --socket="$socket" \
        --xwayland --log="$work/$socket.log" >"$work/$socket-out.log" 2>&1 &
    desktop_pids+=($!)
    await_weston "$socket" --xwayland
}

# Waits for a weston started on a socket, exports WAYLAND_DISPLAY and, with --xwayland, the
# DISPLAY of its Xwayland once its X11 window manager runs; otherwise unsets DISPLAY.
# Usage: await_weston SOCKET [--xwayland]
await_weston() {
    local socket=$1
    wait_until 100 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start"
    export WAYLAND_DISPLAY=$socket
    unset DISPLAY
    [ $# -gt 1 ] || return 0
    wait_until 100 grep -q 'xserver listening on display' "$work/$socket.log" ||
        fail "weston did not start Xwayland"
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/$socket.log")
    export DISPLAY
    wait_for_window_manager
}

# A window manager announces itself by a check window named on the root window, which names
# itself again (EWMH); only then does it manage new windows. Sets wm_name.
wait_for_window_manager() {
    wait_until 100 window_manager_named || fail "the window manager did not start"
}

window_manager_named() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [ -n "$check" ] &&
        wm_name=$(xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.* = "\(.*\)"/\1/p') &&
        [ -n "$wm_name" ]
}

# Starts a program as the desktop would, with no platform chosen for it, and waits for its
# window captioned exactly Tirvalend on the X display.
launch_as_desktop() {
    env -u QT_QPA_PLATFORM "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=
    wait_until 100 find_clock_window || fail "no window captioned Tirvalend appeared"
    wait_until 100 window_painted || fail "the window was never painted"
}

# Prints one property of the clock's window as xprop shows it, without its name.
window_property() {
    xprop -id "$window" "$1" | sed 's/^[^=:]*[=:] *//'
}

# Records every change of the window's _NET_WM_STATE, one line each, in $work/states.log.
spy_states() {
    xprop -spy -id "$window" _NET_WM_STATE >"$work/states.log" 2>&1 &
    spy_pid=$!
    wait_until 50 test -s "$work/states.log" || fail "cannot watch the window's state"
}

# True when the window's latest state includes none of the given words.
latest_state_lacks() {
    local word
    for word in "$@"; do
        tail -n 1 "$work/states.log" | grep -q "$word" && return 1
    done
    return 0
}

client_size() {
    local width height
    read -r _ _ width height < <(window_geometry)
    echo "${width}x$height"
}

has_client_size() {
    [ "$(client_size)" = "$1" ]
}

# Checks the hints by which X11 window managers draw the title bar and size the window: Motif
# functions and decorations with close but neither minimise nor maximise (nor "all"), and equal
# minimum and maximum sizes.
check_size_hints() {
    local motif flags functions decorations normal
    motif=$(window_property _MOTIF_WM_HINTS)
    IFS=', ' read -r flags functions decorations _ <<<"$motif"
    # Flags: functions (1) and decorations (2) given. Functions: all (1), minimise (8),
    # maximise (16), close (32). Decorations: all (1), minimise (32), maximise (64).
    if ! ((flags & 3)) || ! ((functions & 32)) || ((functions & (1 | 8 | 16))) ||
        ((decorations & (1 | 32 | 64))); then
        fail "Motif hints offer more than close: $motif"
    fi
    normal=$(xprop -id "$window" WM_NORMAL_HINTS)
    if ! grep -q "minimum size: $1 by $2" <<<"$normal" ||
        ! grep -q "maximum size: $1 by $2" <<<"$normal"; then
        fail "size hints are not fixed at $1x$2: $normal"
    fi
}

# Waits for the program to end after a close request; sets app_status to its exit status.
# Usage: wait_for_exit [FAIL_FUNCTION], fail unless a test names one that shows more logs.
# shellcheck disable=SC2034 # app_status is read by the calling test
wait_for_exit() {
    timeout 10 tail --pid="$app_pid" -f /dev/null || "${1:-fail}" "the clock did not end on close"
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=
}
