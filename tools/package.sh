#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the clock for release and makes its Debian package, which
# `apt-get install ./tirvalend_<version>_<arch>.deb` installs with what it needs.
# BUILD_DIR names the build folder, where the package is left.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-package}

install_packages "$build_dir" package
# The flags a Debian package is built with, every hardening feature on: fortified string and
# memory functions, stack protector, read-only relocations resolved at start (relro, bindnow).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() {
    dpkg-buildflags --get "$1"
}
echo "Building the clock for release in $build_dir"
# Only what the package holds is built; cpack then need not build everything first.
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
build "$build_dir" --target tirvalend tirvalend_docs
echo "Making the Debian package"
cd "$build_dir"
cpack -G DEB
