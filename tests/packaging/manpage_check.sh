#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as built: both roff checkers find nothing to warn about, and man shows it
# with every section it promises.
# Usage: manpage_check.sh PAGE.gz
set -euo pipefail
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "== mandoc -T lint"
mandoc -T lint -W all "$page" >"$work/mandoc.log" 2>&1 || true
[ ! -s "$work/mandoc.log" ] || fail "mandoc found: $(cat "$work/mandoc.log")"

echo "== groff -ww"
zcat "$page" | groff -ww -man -z 2>"$work/groff.log" ||
    fail "groff failed: $(cat "$work/groff.log")"
[ ! -s "$work/groff.log" ] || fail "groff warned: $(cat "$work/groff.log")"

echo "== man -l"
MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/man.log" ||
    fail "man failed: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man warned: $(cat "$work/man.log")"
head -n 12 "$work/page.txt"
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES; do
    grep -qx "$section" "$work/page.txt" || fail "no $section section"
done
for key in Tab Shift+Tab Enter Return Space; do
    grep -qw -- "$key" "$work/page.txt" || fail "the page does not name the $key key"
done
grep -q "nothing is saved" "$work/page.txt" || fail "the page does not say that nothing is saved"
echo "PASS: the manual page renders without warnings"
