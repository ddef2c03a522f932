#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for a purpose: run (build and launch the
# clock), test (build and run every test), bench (build and run the benchmark) or package
# (build the Debian package). Uses sudo when not run as root.
set -euo pipefail

# gzip compresses the manual page and the changelog in every build.
run_packages=(cmake g++ qt6-base-dev libgl-dev libxcb1-dev fonts-comic-neue fonts-linuxlibertine
    gzip)
test_packages=("${run_packages[@]}" xvfb xauth xdotool x11-utils openbox wmctrl imagemagick
    clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file
    dbus-daemon at-spi2-core libglib2.0-bin orca procps
    weston xwayland qt6-wayland xfwm4 metacity
    lintian reuse mandoc groff-base man-db)
bench_packages=("${run_packages[@]}" xvfb xauth xdotool x11-utils openbox)
# CPack finds the program's libraries with file and dpkg-shlibdeps; dpkg-buildflags (also
# dpkg-dev) gives Debian's hardening flags.
package_packages=("${run_packages[@]}" dpkg-dev file)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
bench) wanted=("${bench_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
*)
    echo "usage: $0 run|test|bench|package" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
