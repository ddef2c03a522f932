#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The built clock on a real X server scaled by two, as a desktop set to 200 % runs it: the
# client area is twice the size in screen pixels, and the background is the sharp picture,
# pixel for pixel, with its dial outlines two pixels wide.
# Usage: xvfb_highdpi.sh PROGRAM SHARP_BACKGROUND [SCREENSHOT_DIR]
set -euo pipefail
program=$1
sharp=$2
shots=${3:-$PWD}
source "$(dirname "$0")/../support/xsession.sh"

start_x_session 1280x1024x24
launch_clock env QT_SCALE_FACTOR=2 "$program"

read -r _ _ width height < <(window_geometry)
[ "$width" = 958 ] && [ "$height" = 562 ] || fail "client area is ${width}x${height}, not 958x562"

shot=$shots/tirvalend-2x.png
screenshot "$shot"
# Compares the colours of pixels along a row, given as r,g,b with spaces between.
expect_row() {
    local y=$1 expected=$2 x got=()
    shift 2
    for x in "$@"; do
        got+=("$(pixel_at "$shot" "$x" "$y")")
    done
    [ "${got[*]}" = "$expected" ] || fail "at y=$y, x=$*: ${got[*]}, not $expected"
}
wood_left=$(pixel_at "$shot" 39 300)
wood_right=$(pixel_at "$shot" 906 300)
for wood in "$wood_left" "$wood_right"; do
    [ "$wood" != 0,0,0 ] && [ "$wood" != 255,255,255 ] || fail "no case beside a dial: $wood"
done
# Case, two outline pixels, dial: across the left dial's left edge and the right one's right.
expect_row 300 "$wood_left 0,0,0 0,0,0 255,255,255" 39 40 41 42
expect_row 300 "255,255,255 0,0,0 0,0,0 $wood_right" 903 904 905 906

# Above the buttons only the background shows: it must be the 2x picture itself, not the
# 1x one enlarged.
on_screen=$(region_sum "$shot" 0 0 958 46)
[ "$on_screen" = "$(picture digest "$sharp" 958 46 0 0)" ] || fail "the background is not the sharp picture"

close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: 958x562 client area at scale 2, sharp background with 2-pixel outlines, status 0"
