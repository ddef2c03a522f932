#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as lintian sees it, every tag it knows, pedantic and informational ones
# too; an override would need its reason next to it in the package. lintian's tag
# appstream-metadata-validation-failed tells only that `appstreamcli validate-tree` failed on
# the package's files, not why: it passes only when that validator, run here on the same
# files, reports nothing but the findings allowed to the AppStream data (the --allow TAGs,
# given with their reasons where the test is added).
# Usage: lintian_check.sh [--allow TAG]... PACKAGE
set -euo pipefail
check=$(dirname "$0")
allowed=()
while [ "${1:-}" = --allow ]; do
    allowed+=(--allow "$2")
    shift 2
done
deb=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

echo "== appstreamcli validate-tree on the package's files, as lintian runs it"
lintian_allowed=()
if "$check/findings_check.sh" "${allowed[@]}" appstreamcli validate-tree --no-net "$tree"; then
    lintian_allowed=(--allow appstream-metadata-validation-failed)
fi
echo "== lintian"
"$check/findings_check.sh" "${lintian_allowed[@]}" lintian --pedantic --display-info \
    --display-experimental --show-overrides "$deb"
