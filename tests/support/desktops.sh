# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced after xsession.sh by the shell tests that start the clock as a desktop session would,
# under the Wayland compositors of nested.sh, with no QT_QPA_PLATFORM, so the program picks its
# platform itself, and by the benchmark, which runs it on a headless weston. (In weston as a
# session starts it and under the X11 window managers, xfwm4 and metacity, the Python harness
# does: tests/session/weston_session.py and wm_session.py.)

# Kills the processes this script started, newest first, with what they started in turn (the
# settings services a session bus starts on demand), waits for them and removes its folder.
stop_desktop() {
    local pid pids=(${app_pid:+"$app_pid"} ${desktop_pids[@]+"${desktop_pids[@]}"})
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

# Waits for the program to end after a close request; sets app_status to its exit status.
# Usage: wait_for_exit [FAIL_FUNCTION], fail unless a test names one that shows more logs.
# shellcheck disable=SC2034 # app_status is read by the calling test
wait_for_exit() {
    timeout 10 tail --pid="$app_pid" -f /dev/null || "${1:-fail}" "the clock did not end on close"
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=
}
