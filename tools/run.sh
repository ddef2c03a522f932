#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the clock in its own folder (build-run, or BUILD_DIR) and
# launches it. The clock is a window: without a graphical session it says so before anything
# is installed or built.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-run}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "The clock needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set):" \
        "run this from a desktop, or headless with: xvfb-run -a tools/run.sh" >&2
    exit 1
fi

install_packages "$build_dir" run
echo "Building the clock in $build_dir"
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
build "$build_dir" --target tirvalend
echo "Starting the clock"
exec "$build_dir/startup/tirvalend"
