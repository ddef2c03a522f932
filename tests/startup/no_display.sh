#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock where no window can be opened: no desktop at all, an X display that does not
# answer, and neither display answering. Each time it must say so in one line on stderr and end
# with status 1, not abort. A platform the user chose is left to Qt, which then reports itself.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c 0

# A display number with neither a socket nor a lock file: no X server answers there. X servers
# also listen on an abstract socket, seen from every root, an X server in a chroot among them.
silent=99
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$silent\$" /proc/net/unix; do
    silent=$((silent + 1))
done

# Runs the program in a given environment; sets status and err (its stderr).
run_without_desktop() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$work" "$@" "$program" >"$work/out" 2>"$work/err" || status=$?
    err=$(cat "$work/err")
}

expect_message() {
    local case=$1 expected=$2
    shift 2
    run_without_desktop "$@"
    [ "$status" = 1 ] || { echo "FAIL ($case): status $status, stderr: $err" >&2; exit 1; }
    [ ! -s "$work/out" ] || { echo "FAIL ($case): wrote to stdout" >&2; exit 1; }
    [ "$(wc -l <"$work/err")" = 1 ] || { echo "FAIL ($case): not one line: $err" >&2; exit 1; }
    grep -qF -- "$expected" <<<"$err" || { echo "FAIL ($case): $err" >&2; exit 1; }
    echo "$case: status 1, \"$err\""
}

expect_message "no desktop" "cannot open a window: DISPLAY is not set, and WAYLAND_DISPLAY is not set"
expect_message "silent X display" "the X display \":$silent\" does not answer" DISPLAY=":$silent"
expect_message "silent X and Wayland displays" \
    "the X display \":$silent\" does not answer, and the Wayland display \"wayland-silent\" does not answer" \
    DISPLAY=":$silent" WAYLAND_DISPLAY=wayland-silent

# The user's own choice of platform stands, even where it cannot work: Qt's X11 platform
# reports the silent display itself.
run_without_desktop QT_QPA_PLATFORM=xcb DISPLAY=":$silent"
[ "$status" != 0 ] || { echo "FAIL: started without a display" >&2; exit 1; }
if grep -q "cannot open a window" <<<"$err" || ! grep -q "could not connect to display" <<<"$err"; then
    echo "FAIL: the chosen platform was not Qt's to report: $err" >&2
    exit 1
fi
echo "QT_QPA_PLATFORM=xcb: left to Qt (status $status)"
echo "PASS: one line and status 1 when no window can be opened"
