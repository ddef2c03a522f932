#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows whether the real-session tests of a build are steady: runs them (CTest label session,
# or those whose names match TEST_REGEX) RUNS times, one test at a time, with a busy loop
# keeping one core busy the whole time, as a loaded machine would; then prints, test by test,
# how many runs passed and the shortest and longest time. The output of every failed run is
# kept and named. Build first with tools/test.sh.
# Usage: tools/steady.sh [RUNS] [BUILD_DIR] [TEST_REGEX]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build_dir=${2:-build}
selection=(--label-regex '^session$')
[ -z "${3:-}" ] || selection=(--tests-regex "$3")
[ -f "$build_dir/CTestTestfile.cmake" ] || {
    echo "No tests in $build_dir: build them first with tools/test.sh" >&2
    exit 2
}
work=$(mktemp -d --tmpdir tirvalend-steady.XXXXXX)

busy() { while :; do :; done; }
busy &
busy_pid=$!
trap 'kill "$busy_pid" 2>/dev/null || true' EXIT

for ((run = 1; run <= runs; run++)); do
    echo "Run $run of $runs"
    ctest --test-dir "$build_dir" "${selection[@]}" --no-tests=error --output-on-failure \
        >"$work/run-$run.log" 2>&1 || echo "(run $run had a failure: $work/run-$run.log)"
done

echo "| test | passed | shortest (s) | longest (s) |"
echo "|---|---:|---:|---:|"
# CTest's result lines: "1/14 Test #32: xvfb_game ........   Passed    6.86 sec".
cat "$work"/run-*.log | awk -v runs="$runs" '
    / Test +#[0-9]+: / {
        name = $4
        passed[name] += ($0 ~ /Passed/)
        time = $(NF - 1)
        if (!(name in low) || time < low[name]) low[name] = time
        if (time > high[name]) high[name] = time
    }
    END { for (name in low) printf "| %s | %d/%d | %.1f | %.1f |\n", name, passed[name], runs, low[name], high[name] }' |
    sort
failures=$(grep -l -E '\*\*\*(Failed|Timeout)|Exception' "$work"/run-*.log || true)
if [ -n "$failures" ]; then
    echo "Runs with a failure (kept): $failures"
    exit 1
fi
rm -rf "$work"
