#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for a purpose: run (build and launch the
# clock), test (build and run every test), bench (build and run the benchmark), package
# (build the Debian package), reprotest (check that the package is reproducible), fuzz (fuzz
# the clock core, as CI does), fresh-root (what tools/fresh-debian.sh needs on the machine
# that runs it), windows (build the clock for Windows and try it under Wine, tools/windows.sh)
# or lint (tools/lint.sh). Uses sudo when not run as root. Prints a line naming
# what it installs, each time it installs; apt's and dpkg's output goes to LOG, a temporary
# file unless given, named if they fail.
# Usage: tools/deps.sh run|test|bench|package|reprotest|fuzz|fresh-root|windows|lint [LOG]
set -euo pipefail
# shellcheck source=tools/steps.sh
source "$(dirname "$0")/steps.sh"

# The build tool is named here and in tools/steps.sh: cmake only recommends make, and
# recommends are not installed. qt6-wayland runs the clock natively on Wayland desktops.
# gzip compresses the manual page and the changelog in every build. The X server's screen
# saver is held off through XCB's extension library, which pkgconf finds.
run_packages=(cmake ninja-build g++ qt6-base-dev qt6-wayland libgl-dev
    libxcb1-dev libxcb-screensaver0-dev pkgconf fonts-comic-neue fonts-linuxlibertine gzip)
# reuse asks git which files are the project's; without it, it checks the build's too.
# The Wayland desktops the tests run the clock on: sway (grim takes its screenshots, jq reads
# swaymsg's answers, xhost lets root's test and clock into the Xwayland of sway's unprivileged
# user), mutter and kwin_wayland with its Breeze decoration; util-linux's setpriv runs sway
# unprivileged.
# gnome-session with gnome-settings-daemon's screen-saver proxy is GNOME's keeper of the idle,
# swayidle sway's.
# The screenshots are measured with PIL and numpy; the Python tests reach the X server through
# python3-xlib.
test_packages=("${run_packages[@]}" xvfb xauth xdotool x11-utils x11-xkb-utils openbox wmctrl
    imagemagick python3-pil python3-numpy python3-xlib
    clang libclang-rt-dev desktop-file-utils appstream dpkg-dev file
    dbus-daemon at-spi2-core libglib2.0-bin orca procps python3-gi gir1.2-atspi-2.0
    weston xwayland xfwm4 metacity
    sway grim jq x11-xserver-utils util-linux mutter kwin-wayland kwin-style-breeze
    gnome-session-bin gnome-settings-daemon swayidle
    lintian reuse mandoc groff-base man-db
    git)
# mutter 49 on runs nested no more: its test shows it through its development kit, which
# reads mutter's monitor as a PipeWire stream that WirePlumber links. Wanted for the tests
# only where the mutter installed has no nested mode.
devkit_packages=(mutter-dev-bin pipewire wireplumber)
# The benchmark runs the clock on X11 (Xvfb with openbox) and natively on weston, headless.
bench_packages=("${run_packages[@]}" xvfb openbox weston)
# CPack finds the program's libraries with file and dpkg-shlibdeps; dpkg-buildflags (also
# dpkg-dev) gives Debian's hardening flags; git the last commit's time, the package's times.
package_packages=("${run_packages[@]}" dpkg-dev file git)
# Debian's reprotest builds the package twice, at different times (faketime) and in the
# locale it likes to vary to (Estonian, from locales-all); diffoscope shows what differs.
reprotest_packages=("${package_packages[@]}" reprotest faketime locales-all diffoscope-minimal)
# libFuzzer comes with clang's runtime.
fuzz_packages=(cmake ninja-build clang libclang-rt-dev)
# Builds the fresh root, clones the project into it and watches the clock's window in it.
fresh_root_packages=(debootstrap git xdotool wmctrl openbox)
# Qt for Windows is built from Debian's qt6-base source (dpkg-dev's dpkg-source unpacks it)
# with MinGW-w64, its tools (moc, rcc) taken from the Debian Qt of the same version; the look-
# alike typefaces are embedded from Debian's font packages; NSIS makes the installer and zip
# the portable archive; Wine runs the tests (with its own fonts, which draw its title bars'
# boxes), in Xvfb where they need a screen, driven by xdotool, their screenshots taken with
# ImageMagick and measured with PIL and numpy.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
    dpkg-dev fonts-comic-neue fonts-linuxlibertine nsis zip wine wine64 fonts-wine xvfb xauth
    xdotool imagemagick python3-pil python3-numpy git)
# Checks the style of the sources and scripts (tools/lint.sh).
lint_packages=(git clang-format shellcheck pyflakes3)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
bench) wanted=("${bench_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
reprotest) wanted=("${reprotest_packages[@]}") ;;
fuzz) wanted=("${fuzz_packages[@]}") ;;
fresh-root) wanted=("${fresh_root_packages[@]}") ;;
windows) wanted=("${windows_packages[@]}") ;;
lint) wanted=("${lint_packages[@]}") ;;
*)
    echo "usage: $0 run|test|bench|package|reprotest|fuzz|fresh-root|windows|lint [LOG]" >&2
    exit 2
    ;;
esac

# Prints the packages named that are not installed, one a line.
missing_of() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            echo "$package"
    done
}

# Prints the packages of mutter's development kit that the tests need and that are missing.
missing_devkit() {
    [ "$1" = test ] && command -v mutter >/dev/null || return 0
    mutter --help 2>&1 | grep -q -- --nested || missing_of "${devkit_packages[@]}"
}

purpose=$1
mapfile -t missing < <(missing_of "${wanted[@]}" && missing_devkit "$purpose")
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "Installing ${missing[*]} needs root: run this as root, or install sudo" >&2
        exit 1
    }
    sudo=(sudo)
fi
log=${2:-$(mktemp --tmpdir tirvalend-setup.XXXXXX.log)}
echo "Installing ${missing[*]}"
apt_get() {
    logged "$log" last_lines "apt-get $1" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=300 -y --no-install-recommends "$@"
}
apt_get update
apt_get install "${missing[@]}"
# The mutter just installed may be one that needs its development kit.
mapfile -t missing < <(missing_devkit "$purpose")
[ ${#missing[@]} -eq 0 ] || {
    echo "Installing ${missing[*]}, for mutter's test"
    apt_get install "${missing[@]}"
}
[ -n "${2:-}" ] || rm -f "$log"
