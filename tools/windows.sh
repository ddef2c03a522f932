#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the clock for 64-bit Windows on Debian (13 is the release it is proven on) and tries
# it under Wine: installs what is missing; builds Qt for Windows from Debian's own qt6-base
# source with MinGW-w64, once, into a cache folder (TIRVALEND_WINDOWS_CACHE,
# /var/cache/tirvalend-windows unless set) under a name made of Qt's version, MinGW's and the
# build's options, reused while they match; then builds the clock and its tests in their own
# folder (build-windows, or BUILD_DIR), runs every test under Wine in a fresh Wine prefix, and
# makes the installer and the portable archive there: Tirvalend-<version>-setup.exe and
# Tirvalend-<version>.zip. Nothing is fetched but from Debian's archive. Extra arguments go to
# CMake's configure step of the clock.
# Usage: tools/windows.sh [CMAKE_ARG...]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
build_dir=${BUILD_DIR:-build-windows}
# The archive keeps its files' permissions: the same whatever the builder's umask.
umask 022
cache=${TIRVALEND_WINDOWS_CACHE:-/var/cache/tirvalend-windows}
toolchain=$PWD/packaging/windows/mingw-w64-x86_64.cmake
# Qt cut to what the clock uses: Core, Gui, Widgets and Test, the Windows platform (and the
# offscreen one, for the tests), PNG, accessibility; linked into the program whole, with the
# compiler's own libraries, compiled for size. Debian's source leaves out the tablet library
# (wintab), so tablet events are off. One source file a batch of 32 (unity build) halves the
# build's time. A static program carries what Qt reaches, not only what it calls: every widget,
# dialog, style and format below would be reached through Qt's own tables (the style factory,
# the accessible interfaces, the image handlers) though the clock, with its push buttons, line
# edits, labels and own painting in the classic style, never shows one. XPM stays: Qt's Windows
# platform draws its drag cursor from one.
qt_features_off=(network sql xml concurrent printsupport tabletevent vulkan
    style-fusion style-windowsvista style-windows11 style-stylesheet effects
    itemviews completer fscompleter combobox fontcombobox undoview
    commandlinkbutton datetimeedit calendarwidget spinbox slider dial lcdnumber progressbar
    textedit textbrowser syntaxhighlighter graphicsview graphicseffect keysequenceedit
    tabbar tabwidget toolbar toolbox groupbox radiobutton buttongroup splitter stackedwidget
    mainwindow dockwidget mdiarea statusbar menubar statustip sizegrip rubberband scroller
    splashscreen dialogbuttonbox messagebox errormessage wizard inputdialog progressdialog
    colordialog filedialog fontdialog
    textmarkdownreader textmarkdownwriter textodfwriter movie pdf picture systemtrayicon
    sessionmanager whatsthis desktopservices undocommand undostack undogroup
    standarditemmodel filesystemmodel
    imageformat_bmp imageformat_ppm imageformat_xbm
    mimetype process sharedmemory systemsemaphore filesystemwatcher commandlineparser
    sortfilterproxymodel identityproxymodel transposeproxymodel concatenatetablesproxymodel
    jalalicalendar islamiccivilcalendar hijricalendar)
qt_options=(-release -optimize-size -static -static-runtime -nomake examples -nomake tests
    -no-sbom -no-opengl -no-dbus "${qt_features_off[@]/#/-no-feature-}"
    -qt-zlib -qt-libpng -no-libjpeg -no-gif -qt-pcre -qt-harfbuzz -unity-build)

say() { echo "== $*"; }

# Debian's archive, for sources too: a deb-src twin of each deb entry of this machine's apt.
add_source_entries() {
    local list=/etc/apt/sources.list.d/tirvalend-deb-src
    if [ -s /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$list.list"
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$file"
        echo
    done >"$list.sources"
    [ -s "$list.sources" ] || rm -f "$list.sources"
    logged "$build_dir/setup.log" last_lines "apt-get update" apt-get update
}

# Prints the version of a package installed.
installed_version() { dpkg-query -W -f='${Version}' "$1"; }

qt_version=
qt_dir=
choose_qt_dir() {
    local key
    qt_version=$(installed_version qt6-base-dev)
    key=$(printf '%s\n' "$qt_version" "$(installed_version g++-mingw-w64-x86-64-posix)" \
        "${qt_options[*]}" | cat - "$toolchain" | sha256sum | cut -c 1-12)
    qt_dir=$cache/qt-${qt_version%%+*}-$key
}

build_qt() {
    local work=$cache/work
    say "Building Qt $qt_version for Windows into $qt_dir (once; about 25 minutes on 2 cores)"
    rm -rf "$work" && mkdir -p "$work"
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' || add_source_entries
    # The source of the very version whose tools (moc, rcc, uic) the build runs.
    (cd "$work" && logged "$work/source.log" last_lines "apt-get source qt6-base" \
        apt-get source --only-source "qt6-base=$qt_version")
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    mkdir -p "$work/build"
    (cd "$work/build" && logged "$work/configure.log" last_lines "Configuring Qt" \
        "$source/configure" -prefix "$qt_dir.partial" -xplatform win32-g++ -qt-host-path /usr \
        "${qt_options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")
    logged "$work/build.log" without_progress "Building Qt" cmake --build "$work/build" -j2
    logged "$work/build.log" last_lines "Installing Qt" cmake --install "$work/build"
    # Its licence goes with the programs that carry it.
    install -D -m 644 "$source/debian/copyright" "$qt_dir.partial/share/doc/qt6-base/copyright"
    mv "$qt_dir.partial" "$qt_dir"
    rm -rf "$work"
}

# A Wine of its own for this build, which no dialog can stop: no crash dialog, no offer to
# fetch Mono or Gecko.
fresh_wine_prefix() {
    export WINEPREFIX=$PWD/$build_dir/wineprefix WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
    rm -rf "$WINEPREFIX"
    logged "$build_dir/wine.log" last_lines "Making a Wine prefix" wineboot --init
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >>"$build_dir/wine.log" 2>&1
    wineserver -w
}

mkdir -p "$build_dir"
install_packages "$build_dir" windows
# (Without a native compiler dpkg-architecture warns that it guesses; the guess is right.)
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/cmake
choose_qt_dir
if [ -d "$qt_dir" ]; then
    say "Qt $qt_version for Windows: $qt_dir"
else
    start=$SECONDS
    build_qt
    say "Qt built in $((SECONDS - start)) s"
fi

say "Building the clock and its tests for Windows in $build_dir"
notices=("$PWD/LICENSES/GPL-3.0-or-later.txt=COPYING.txt"
    "$qt_dir/share/doc/qt6-base/copyright=licences/Qt.txt"
    "/usr/share/doc/fonts-comic-neue/copyright=licences/Comic Neue.txt"
    "/usr/share/doc/fonts-linuxlibertine/copyright=licences/Linux Libertine.txt")
# Debian's Qt leaves its plugins out of a program unless asked (its own libraries load them at
# run time); a program of a static Qt has to link them: the Windows platform, its style, and
# those the tests import.
configure "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_dir" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -DCMAKE_BUILD_TYPE=Release \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    "-DTIRVALEND_WINDOWS_NOTICES=$(IFS=';' && echo "${notices[*]}")" "$@"
# The same commit gives the same program, installer and archive, as it gives the same package.
use_commit_time
build_at_commit_time "$build_dir"
build "$build_dir" --target windows-dist
(cd "$build_dir" && sha256sum tirvalend.exe Tirvalend-*)

say "Running the tests under Wine"
fresh_wine_prefix
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error
