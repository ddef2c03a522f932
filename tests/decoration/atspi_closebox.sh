#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The clock natively on a Wayland desktop (weston), with a session bus and accessibility bus of
# the test's own: a client of the accessibility bus, as a screen reader is, finds the close box
# of the clock's title strip as a button named "Cerrar" outside the focus chain, presses it by
# its action, and the clock ends with status 0.
# Usage: atspi_closebox.sh PROGRAM FINDER
set -euo pipefail
program=$1
finder=$2
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
# shellcheck source=../support/desktops.sh
source "$(dirname "$0")/../support/desktops.sh"

start_work
export HOME=$work/home GSETTINGS_BACKEND=memory
mkdir -p "$HOME"
start_weston wayland-only
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" \
    --print-address=3 3>"$work/session-bus-address" >"$work/dbus.log" 2>&1 &
desktop_pids+=($!)
wait_until 100 test -s "$work/session-bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus-address")
export DBUS_SESSION_BUS_ADDRESS

# Qt joins the accessibility bus when a screen reader runs, or always when told to.
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/clock.log" 2>&1 &
app_pid=$!

# Asked again until the clock has joined the bus and shown its window.
found() {
    "$finder" "$app_pid" >"$work/finder.log" 2>&1
}
wait_until 150 found || fail "no close box found and pressed over AT-SPI"
cat "$work/finder.log"
wait_for_exit
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: pressed over AT-SPI, the close box ended the clock with status 0"
