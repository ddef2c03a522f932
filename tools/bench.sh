#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark: installs what is missing, builds it in Release and runs it on both ways a
# player runs the clock: X11, in a private Xvfb with openbox, and natively on Wayland, on a
# private weston (headless, no X at all) at scale 1 and at scale 2. Prints its tables in
# Markdown, also kept in BUILD_DIR/bench.md, and fails, saying why, when a display or a program
# it measures does not come up. Takes about nine minutes; BUILD_DIR names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-bench}
bench=$build_dir/bench
x11_way=X11/openbox
wayland_way="Wayland/weston scale"

version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo '?'
}

# The tables, measured on the desktops that bench/displays.py started for this script's second
# run and named in its environment. Each program is told its display by the benchmark, which
# leaves the choice of platform to the clock, as a desktop does.
measure() {
    unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM
    echo "Measured on $(date -u +%Y-%m-%d) with \`tools/bench.sh\`: $(nproc) cores" \
        "($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))," \
        "Qt $(version libqt6core6), Qt Wayland $(version qt6-wayland). $x11_way: Xvfb" \
        "$(version xvfb) with openbox $(version openbox). $wayland_way 1 and 2: weston" \
        "$(version weston), headless, pixman renderer, an 800x600 output at scale 1 or 2." \
        "Load average at the start: $(cut -d ' ' -f 1-3 /proc/loadavg)."
    echo
    DISPLAY=$TIRVALEND_BENCH_X11 QT_QPA_PLATFORM=xcb "$bench/bench_timing" "$x11_way"
    "$bench/bench_footprint" "$bench/bench_probe_clock" "$bench/bench_probe_baseline" \
        --way "$x11_way" xcb 1 "DISPLAY=$TIRVALEND_BENCH_X11" \
        --way "$wayland_way 1" wayland 1 "WAYLAND_DISPLAY=$TIRVALEND_BENCH_WAYLAND_1" \
        --way "$wayland_way 2" wayland 2 "WAYLAND_DISPLAY=$TIRVALEND_BENCH_WAYLAND_2"
    echo
    echo "Load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)."
}
if [ "${1:-}" = --measure ]; then
    measure
    exit
fi

install_packages "$build_dir" bench
echo "Building the benchmark in $build_dir"
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIRVALEND_BUILD_BENCH=ON
build "$build_dir" --target bench_timing bench_footprint bench_probe_clock bench_probe_baseline

echo "Starting $x11_way (Xvfb with openbox) and $wayland_way 1 and 2 (weston, headless)," \
    "then running the benchmark"
PYTHONPATH=tests/support PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/displays.py \
    "$PWD/tools/bench.sh" --measure | tee "$build_dir/bench.md"
