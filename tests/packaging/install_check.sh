#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a prefix of one user's kind (~/.local): the menu entry it writes
# starts the program by a path that exists under that prefix, and its icon is there at every
# size, where desktops look for it.
# Usage: install_check.sh BUILD_DIR PREFIX APP_ID ICON_SIZES
set -euo pipefail
build_dir=$1 prefix=$2 app_id=$3 icon_sizes=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$prefix"
cmake --install "$build_dir" --prefix "$prefix"

entry=$prefix/share/applications/$app_id.desktop
[ -f "$entry" ] || fail "no menu entry $entry"
read -r command _ < <(sed -n 's/^Exec=//p' "$entry")
echo "Exec=$command"
[ "$command" = "$prefix/games/tirvalend" ] || fail "the entry starts $command"
[ -x "$command" ] || fail "the entry's program $command is not there"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$app_id" ] || fail "the entry's icon is not $app_id"
for size in $icon_sizes; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
[ -f "$prefix/share/metainfo/$app_id.metainfo.xml" ] || fail "no AppStream data"
[ -f "$prefix/share/man/man6/tirvalend.6.gz" ] || fail "no manual page"
echo "PASS: menu entry, program and icons under $prefix"
