#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything in its own folder (build, or BUILD_DIR) and
# runs every test, or with TEST_LABELS only those of the tiers it matches (a regular expression
# of CTest labels: unit, session, package, game; see tests/CMakeLists.txt); finding no test is
# a failure. Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build}

install_packages "$build_dir" test
echo "Building the clock and its tests in $build_dir"
configure "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DBUILD_TESTING=ON "$@"
build "$build_dir"
echo "Running the tests"
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j2 \
    ${TEST_LABELS:+--label-regex "$TEST_LABELS"}
