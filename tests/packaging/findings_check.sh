#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a checker that reports each finding on a line of its own as "<letter>: ..." (lintian,
# appstreamcli validate) and fails when it fails or reports anything at all, however mild.
# Only lintian's overridden tags ("O:", each with its reason in the override file), its notes
# ("N:") and the tags named with --allow (each with its reason where the test is added) pass.
# Usage: findings_check.sh [--allow TAG]... COMMAND [ARGUMENT...]
set -uo pipefail
allowed='^[ON]: '
while [ "${1:-}" = --allow ]; do
    allowed+="|: $2( |$)"
    shift 2
done
output=$("$@" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 0 ] || {
    echo "FAIL: $1 ended with status $status"
    exit 1
}
findings=$(grep -E '^[A-Z]: ' <<<"$output" | grep -vE "$allowed")
[ -z "$findings" ] || {
    echo "FAIL: $1 reported:"
    echo "$findings"
    exit 1
}
echo "PASS: $1 reported nothing"
