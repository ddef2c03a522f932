#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The clock takes no command line: started with Qt's own options, which would rename, mirror
# and restyle a Qt window and make it read a style sheet, it shows the very window it shows
# without them.
# Usage: xvfb_nocmdline.sh PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${3:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$2"

start_x_session
read -r width height <<<"$client_size"

# Prints a checksum of the whole client area of the clock started with the given arguments.
client_area_of() {
    local shot=$1
    shift
    launch_clock "$program" "$@"
    screenshot "$shot"
    region_sum "$shot" 0 0 "$width" "$height"
    close_clock
    [ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
}

plain=$(client_area_of "$shots/nocmdline-plain.png")
echo '* { background: red; color: yellow; }' >"$work/red.qss"
# launch_clock finds the window by its caption, so a renamed window fails here already.
with_options=$(client_area_of "$shots/nocmdline-options.png" -qwindowtitle Renamed -reverse \
    -style windows -stylesheet "$work/red.qss" -platform offscreen)
[ "$with_options" = "$plain" ] || fail "Qt's options changed the window"
echo "PASS: with -qwindowtitle, -reverse, -style, -stylesheet and -platform the window is unchanged"
