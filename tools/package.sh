#!/usr/bin/env bash
# Installs what is missing, builds the clock for release and makes its Debian package, which
# `apt-get install ./tirvalend_<version>_<arch>.deb` installs with what it needs.
# BUILD_DIR names the build folder, where the package is left.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-package}

tools/deps.sh package
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build_dir" -j2
cd "$build_dir"
cpack -G DEB
