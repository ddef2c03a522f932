#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the clock for release and makes its Debian package, which
# `apt-get install ./tirvalend_<version>_<arch>.deb` installs with what it needs.
# BUILD_DIR names the build folder, where the package is left. The same commit gives the same
# package, byte for byte, on the same Debian release: see README's "Install".
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-package}
# The package's folders are made as the install makes them, with the umask (CPack's setting of
# their permissions does not reach them): rwxr-xr-x, as dpkg-buildpackage would have them,
# whatever the builder's umask.
umask 022

install_packages "$build_dir" package
use_commit_time
# The flags a Debian package is built with, every hardening feature on: fortified string and
# memory functions, stack protector, read-only relocations resolved at start (relro, bindnow);
# and every reproducibility feature: the source folder (this one) is mapped to . in every path
# the compiler records, and a use of __DATE__ or __TIME__ is warned of.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
flags() {
    dpkg-buildflags --get "$1"
}
# The build folder too, wherever it is, is mapped to one name: the paths the compiler records
# go into the debugging data that the program's build ID sums before it is stripped. So that
# no path climbs from the build folder to the sources either, moc's files include each header
# by its name in the target's include folders (AUTOMOC_PATH_PREFIX), not by a relative path
# (../../../window/mainwindow.h), whose length depends on where the build folder is.
build_path=$(realpath "$build_dir")
echo "Building the clock for release in $build_dir"
# Only what the package holds is built; cpack then need not build everything first.
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$build_path=build" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_AUTOMOC_PATH_PREFIX=ON
build_at_commit_time "$build_dir" --target tirvalend tirvalend_docs
echo "Making the Debian package"
cd "$build_dir"
cpack -G DEB
