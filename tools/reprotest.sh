#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks with Debian's own tool that the Debian package is reproducible: reprotest builds it
# twice with tools/package.sh from a clone of the last commit, the second time in another
# folder, at another time (faketime), with another umask, locale, time zone, HOME, PATH,
# environment, CPU count and kernel name and with address space randomisation, and compares
# the two packages byte for byte; when they differ, diffoscope prints where. Given the build
# folder where tools/package.sh has already made the package of the last commit here (the
# test command's, in CI), reprotest takes that package as its first build and builds the
# second only. Installs what is
# missing (tools/deps.sh reprotest). Prints reprotest's report, with the package's sha256,
# and the time the check took. Runs as root or as a user with sudo; needs no namespaces, so
# it runs in a chroot too.
# Usage: tools/reprotest.sh [PACKAGE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

# All that reprotest varies but three, which need more than a plain root or a chroot gives:
# another user (user_group, through sudo), another host and domain name (domain_host, in a
# namespace of its own) and another order of a folder's files (fileordering, on disorderfs, a
# FUSE file system). Builds run right here, in temporary folders (its "null" server).
variations=+all,-user_group,-domain_host,-fileordering
began=$SECONDS
work=$(mktemp -d --tmpdir tirvalend-reprotest.XXXXXX)

finish() {
    if [ $? -eq 0 ]; then
        rm -rf "$work"
    else
        echo "The two packages and the setup log are kept in $work" >&2
    fi
    echo "Checked in $((SECONDS - began)) s"
}
trap finish EXIT

tools/deps.sh reprotest "$work/setup.log"
git_here() { git -c safe.directory="$PWD" "$@"; }
echo "Cloning $(git_here log -1 --format='%h %s')"
[ -z "$(git_here status --porcelain --untracked-files=no)" ] ||
    echo "(changes not yet committed are not part of the clone)"
git_here clone --quiet "$PWD" "$work/source"
# A build that reprotest did not make is laid out as it lays out its own: the artifacts under
# source-root, where the build command left them.
package='tirvalend_*.deb'
control=()
if [ -n "${1:-}" ]; then
    first=$(compgen -G "$1/$package") || { echo "No package in $1 to compare with" >&2 && exit 1; }
    echo "The first build: $first"
    mkdir -p "$work/control/source-root/build-package"
    cp "$first" "$work/control/source-root/build-package/"
    control=(--control-build "$work/control")
fi
reprotest --verbosity 1 --variations="$variations" --store-dir "$work/packages" \
    "${control[@]}" --source-root "$work/source" tools/package.sh "build-package/$package" -- null
