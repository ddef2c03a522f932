# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts in tools/: the steps they share. Each step prints one line saying
# what it does and keeps the output of the programs it runs in a log in the build folder,
# which it names, with the lines that matter, when they fail.

# The build tool, installed by tools/deps.sh and named on every configure, so that no
# default generator is assumed.
generator=Ninja

# Runs a command with its output appended to a log; when it fails, prints the log's lines
# that FILTER (a command reading the log on its input) keeps, says WHAT failed, names the
# log and exits. Usage: logged LOG FILTER WHAT COMMAND [ARG...]
logged() {
    local log=$1 filter=$2 what=$3 status=0
    shift 3
    "$@" >>"$log" 2>&1 || status=$?
    [ "$status" -eq 0 ] && return
    $filter <"$log" >&2
    echo "$what failed (status $status); the whole output is in $log" >&2
    exit "$status"
}

# Filters for logged: the last lines, or everything but Ninja's progress lines (what is left
# are the compiler's warnings and errors and Ninja's FAILED lines).
last_lines() { tail -n 25; }
without_progress() { grep -v -E '^\[[0-9]+/[0-9]+\] ' || true; }

# Installs the packages missing for a purpose of tools/deps.sh; apt's output goes to
# BUILD_DIR/setup.log. Usage: install_packages BUILD_DIR PURPOSE
install_packages() {
    mkdir -p "$1"
    tools/deps.sh "$2" "$1/setup.log"
}

# Configures a build folder with the build tool above; the arguments go to CMake. A folder
# configured before with another build tool is configured afresh instead of failing.
# Usage: configure BUILD_DIR [CMAKE ARG...]
configure() {
    local dir=$1 cache=$1/CMakeCache.txt before
    shift
    mkdir -p "$dir"
    before=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache" 2>/dev/null || true)
    if [ -n "$before" ] && [ "$before" != "$generator" ]; then
        echo "$dir was set up for $before; setting it up afresh for $generator"
        rm -rf "$cache" "$dir/CMakeFiles"
    fi
    : >"$dir/configure.log"
    logged "$dir/configure.log" cat "Configuring $dir" cmake -S . -B "$dir" -G "$generator" "$@"
}

# Builds in a configured folder; the arguments go to cmake --build.
# Usage: build BUILD_DIR [ARG...]
build() {
    local dir=$1
    shift
    : >"$dir/build.log"
    logged "$dir/build.log" without_progress "Building in $dir" cmake --build "$dir" -j2 "$@"
}

# Every time a package holds (its files' and archives', the pictures Qt's resource compiler
# embeds) is this one: the last commit's, unless the builder gives another, as Debian does.
# Exports SOURCE_DATE_EPOCH.
use_commit_time() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -c safe.directory="$PWD" log -1 --format=%ct 2>/dev/null) || {
            echo "No commit to take the time from (not a git checkout) and SOURCE_DATE_EPOCH" \
                "is not set: the package records the time of this build"
            SOURCE_DATE_EPOCH=
        }
    fi
    [ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH
}

# Builds as build does, at the time use_commit_time chose. Qt's resource compiler records that
# time in the program, and runs only when a picture changes: a folder built for another time
# is built afresh.
# Usage: build_at_commit_time BUILD_DIR [ARG...]
build_at_commit_time() {
    local dir=$1 stamp=$1/source-date-epoch clean=()
    shift
    [ "$(cat "$stamp" 2>/dev/null)" = "${SOURCE_DATE_EPOCH:-}" ] || clean=(--clean-first)
    build "$dir" "${clean[@]}" "$@"
    echo "${SOURCE_DATE_EPOCH:-}" >"$stamp"
}
