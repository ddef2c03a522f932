#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark: installs what is missing, builds it in Release and runs it in a private X
# server with a window manager, then prints its tables in Markdown, also kept in
# BUILD_DIR/bench.md. Takes about five minutes; BUILD_DIR names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-bench}

install_packages "$build_dir" bench
echo "Building the benchmark in $build_dir"
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIRVALEND_BUILD_BENCH=ON
build "$build_dir" --target bench_timing bench_footprint bench_probe_clock bench_probe_baseline
echo "Running the benchmark"

source tests/support/xsession.sh
# shellcheck disable=SC2119 # the session's default screen
start_x_session
export QT_QPA_PLATFORM=xcb
# As on a desktop session; without it Qt warns on every start.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

bench=$build_dir/bench
{
    echo "Measured on $(date -u +%Y-%m-%d) with \`tools/bench.sh\`: $(nproc) cores" \
        "($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))," \
        "Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')," \
        "Xvfb with openbox."
    echo
    "$bench/bench_timing"
    "$bench/bench_footprint" "$bench/bench_probe_clock" "$bench/bench_probe_baseline"
} | tee "$build_dir/bench.md"
