#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a checker that reports each finding on a line of its own as "<letter>: ..." (lintian,
# appstreamcli validate; validate-tree indents them) and fails when it reports anything at
# all, however mild, or fails for any other reason. Only lintian's overridden tags ("O:",
# each with its reason in the override file), its notes ("N:") and the tags named with
# --allow (each with its reason where the test is added) pass; a checker that fails only
# because of allowed findings (appstreamcli does, on a warning) passes too.
# Usage: findings_check.sh [--allow TAG]... COMMAND [ARGUMENT...]
set -uo pipefail
finding='^[[:space:]]*[A-Z]: '
allowed=()
while [ "${1:-}" = --allow ]; do
    allowed+=(-e ": $2( |$)")
    shift 2
done
output=$("$@" 2>&1)
status=$?
echo "$output"
findings=$(grep -E "$finding" <<<"$output" | grep -vE '^[[:space:]]*[ON]: ')
allowed_found=
[ ${#allowed[@]} -eq 0 ] || allowed_found=$(grep -E "${allowed[@]}" <<<"$findings")
[ ${#allowed[@]} -eq 0 ] || findings=$(grep -vE "${allowed[@]}" <<<"$findings")
[ -z "$findings" ] || {
    echo "FAIL: $1 reported:"
    echo "$findings"
    exit 1
}
[ "$status" -eq 0 ] || [ -n "$allowed_found" ] || {
    echo "FAIL: $1 ended with status $status"
    exit 1
}
[ -z "$allowed_found" ] || echo "(allowed: $(sed 's/^[[:space:]]*//' <<<"$allowed_found" | paste -sd ';'))"
echo "PASS: $1 reported nothing else"
