#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tries the README's quick start as a new user would, on a fresh Debian of the release given
# (trixie: Debian 13, bookworm: Debian 12, testing: the next Debian as it stands today):
# builds a minimal root of it with debootstrap from the archive this machine's apt uses,
# clones the committed project into it and runs the README's commands there in the README's
# order: tools/run.sh (first with no display, then headless under xvfb-run until the clock's
# window is up, closed as its user would close it), then tools/test.sh, which has to configure
# and build without a warning of CMake's or the compiler's and pass every test. With --then,
# COMMAND then runs in the project's folder in the root (CI's further checks, on the packages
# the test command installed); --then may be given more than once, and the commands run in
# that order, each only if those before it passed. Nothing of a root is kept from one run to
# the next but the package files it downloaded, in one folder for every release, and the Qt
# for Windows that tools/windows.sh builds, in another (FRESH_ROOT_CACHE's apt and windows,
# under /var/cache/tirvalend-fresh-debian unless set): apt and debootstrap still choose every
# package afresh from the archive's lists, and take a file from the folder only when it has
# the name and checksum the archive gives, so the root is what it would be without them, and a
# run on a new machine downloads them once. Needs root and what `tools/deps.sh fresh-root`
# installs. Prints what each command printed and the time of each step; when a step fails its
# logs are kept and named.
# Usage: tools/fresh-debian.sh [--then COMMAND]... trixie|bookworm|testing
set -euo pipefail
cd "$(dirname "$0")/.."

then_commands=()
while [ "${1:-}" = --then ]; do
    then_commands+=("${2:?--then needs a command}")
    shift 2
done
case "${1:-}" in
trixie | bookworm | testing) suite=$1 ;;
*)
    echo "usage: $0 [--then COMMAND]... trixie|bookworm|testing" >&2
    exit 2
    ;;
esac
project=/root/tirvalend
# Mounted inside the root for the programs that need them, in this order; the last two are
# apt's folder of downloaded packages and tools/windows.sh's Qt for Windows, on the folders
# that the runs share.
mounts=(proc sys dev dev/pts dev/shm var/cache/apt/archives var/cache/tirvalend-windows)
cache=${FRESH_ROOT_CACHE:-/var/cache/tirvalend-fresh-debian}
# The harness's own packages in the root: xvfb-run, which the README gives for running the
# clock without a desktop, and the xauth it needs. They are removed again before the test
# command, so that everything it needs it installs itself.
harness_packages=(xvfb xauth)
# Generous bounds for a shared machine; CI takes a fraction of them.
setup_bound=2400
window_bound=30

work=$(mktemp -d -p "${FRESH_ROOT_TMPDIR:-/var/tmp}" tirvalend-fresh.XXXXXX)
root=$work/root
times=()
began=$SECONDS
step_name=

say() { echo "== $*"; }

# Runs a step, with its name and time printed and kept for the summary.
# Usage: step NAME FUNCTION [ARG...]
step() {
    step_name=$1 step_start=$SECONDS
    shift
    say "$step_name"
    "$@"
    times+=("$(printf '%4d s  %s' $((SECONDS - step_start)) "$step_name")")
    step_name=
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints a file's lines indented, as what a command printed.
quote() { sed 's/^/    | /' "$1"; }

# Prints the URI of the Debian archive apt uses for a suite, from its deb822 sources.
# Usage: archive_uri SUITE
archive_uri() {
    awk -v suite="$1" '
        BEGIN { RS = ""; FS = "\n" }
        {
            deb = 0; found = 0; uri = ""
            for (i = 1; i <= NF; i++) {
                n = split($i, word, /[ \t]+/)
                for (j = 2; j <= n; j++) {
                    if (word[1] == "Types:" && word[j] == "deb") deb = 1
                    if (word[1] == "Suites:" && word[j] == suite) found = 1
                }
                if (word[1] == "URIs:") uri = word[2]
            }
            if (deb && found && uri != "") { print uri; exit }
        }' /etc/apt/sources.list.d/*.sources
}

# Runs a command in the root, in the project's folder, with the environment of a fresh
# login as root: nothing of this machine's environment leaks in.
in_root() {
    # shellcheck disable=SC2016 # expanded by the root's shell
    chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c 'cd "$0" && exec "$@"' "$project" "$@"
}

# The processes running inside the root.
root_processes() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && echo "${proc#/proc/}"
    done
    return 0
}

# The time of each step taken so far.
print_times() {
    say "times"
    [ ${#times[@]} -eq 0 ] || printf '%s\n' "${times[@]}"
    [ -z "$step_name" ] || printf '%4d s  %s (failed)\n' $((SECONDS - step_start)) "$step_name"
    printf '%4d s  %s\n' $((SECONDS - began)) "in all"
}

cleanup() {
    local status=$? pids i signal
    print_times
    for signal in TERM KILL; do
        pids=$(root_processes)
        [ -n "$pids" ] || break
        # shellcheck disable=SC2086 # one argument per process id
        kill -s "$signal" $pids 2>/dev/null || true
        for _ in $(seq 50); do
            [ -n "$(root_processes)" ] || break
            sleep 0.1
        done
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        mountpoint -q "$root/${mounts[i]}" || continue
        umount "$root/${mounts[i]}" || umount -l "$root/${mounts[i]}" || true
    done
    if grep -q " $root/" /proc/self/mounts; then
        echo "Still mounted under $root; left in place" >&2
    else
        rm -rf --one-file-system "$work/root"
    fi
    if [ "$status" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "The logs are kept in $work" >&2
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

bootstrap() {
    local uri own
    # Another release comes from the same archive as this machine's own release.
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    uri=$(archive_uri "$suite")
    [ -n "$uri" ] || uri=$(archive_uri "$own")
    [ -n "$uri" ] || fail "no $suite or $own archive in /etc/apt/sources.list.d/*.sources"
    echo "Debian $suite (minbase) from $uri into $root"
    mkdir -p "$cache/debootstrap" "$cache/apt/partial"
    debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$suite" "$root" "$uri" \
        >"$work/debootstrap.log" 2>&1 || {
        tail -n 25 "$work/debootstrap.log" >&2
        fail "debootstrap failed"
    }
    [ "$suite" != testing ] || accept_stale_testing
    unsafe_dpkg
}

# The root lives for one run and is thrown away after it: dpkg need not wait for every file
# it unpacks to reach the disk, which is most of its time for the hundreds of packages the
# tests need. What it installs is the same.
unsafe_dpkg() {
    cat >"$root/etc/dpkg/dpkg.cfg.d/tirvalend-unsafe-io" <<'EOF'
# Put here by Tirvalend's tools/fresh-debian.sh: a root of one run, thrown away after it.
force-unsafe-io
EOF
}

# The archive's testing Release file can be past its Valid-Until date (testing's is valid for
# a week only, and this archive is not always refreshed within it), which apt refuses. Testing
# alone is let through, its signature still checked; stable releases keep the date check.
# debootstrap itself checks no date.
accept_stale_testing() {
    cat >"$root/etc/apt/apt.conf.d/50tirvalend-testing-valid-until" <<'EOF'
// Put here by Tirvalend's tools/fresh-debian.sh: this archive's testing Release file can be
// past its Valid-Until date; accepted for testing alone, its signature still checked.
Acquire::Check-Valid-Until "false";
EOF
}

mount_all() {
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    # What is mounted under the root's /dev stays there, even where /dev is shared.
    mount --make-private "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    mount --bind "$cache/apt" "$root/var/cache/apt/archives"
    mkdir -p "$cache/windows" "$root/var/cache/tirvalend-windows"
    mount --bind "$cache/windows" "$root/var/cache/tirvalend-windows"
}

# Git, for this checkout even when it belongs to another user than the one running this.
git_here() { git -c safe.directory="$PWD" "$@"; }

clone() {
    echo "Cloning $(git_here log -1 --format='%h %s')"
    [ -z "$(git_here status --porcelain --untracked-files=no)" ] ||
        echo "(changes not yet committed are not part of the clone)"
    git_here clone --quiet "$PWD" "$root$project"
}

run_without_display() {
    local status=0
    echo "\$ tools/run.sh"
    in_root tools/run.sh >"$work/run-no-display.out" 2>&1 || status=$?
    quote "$work/run-no-display.out"
    [ "$status" -ne 0 ] || fail "tools/run.sh without a display ended with status 0"
    [ "$(wc -l <"$work/run-no-display.out")" -eq 1 ] ||
        fail "tools/run.sh without a display printed more than one line"
    grep -q 'xvfb-run -a tools/run.sh' "$work/run-no-display.out" ||
        fail "tools/run.sh without a display does not say how to run headless"
    echo "(status $status, nothing installed or built)"
}

# Runs apt-get in the root with its output in the harness's log.
harness_apt() {
    in_root env DEBIAN_FRONTEND=noninteractive apt-get -y "$@" >>"$work/harness.log" 2>&1 || {
        tail -n 25 "$work/harness.log" >&2
        fail "apt-get $1 in the root failed"
    }
}

install_harness() {
    harness_apt update
    harness_apt install --no-install-recommends "${harness_packages[@]}"
}

remove_harness() {
    harness_apt purge --autoremove "${harness_packages[@]}"
}

# A display number that no X server on this machine uses. The root has a /tmp of its own, so
# xvfb-run -a would only look there, but X servers also listen on abstract sockets, which the
# root shares with the machine; another server there would take the clock's connections. Far
# from 0 and 99, where other X servers start looking, and in random order.
free_display() {
    local n
    for n in $(shuf -i 400-999); do
        [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
        echo "$n"
        return
    done
    fail "no free X display number"
}

# Fails, with what the run command printed and the window manager's log.
run_failed() {
    quote "$work/run.out"
    [ -s "$root/tmp/harness-xvfb.log" ] &&
        { echo "--- Xvfb's log" && cat "$root/tmp/harness-xvfb.log"; } >&2
    [ -s "$work/openbox.log" ] && { echo "--- openbox.log" && cat "$work/openbox.log"; } >&2
    fail "$@"
}

run_headless() {
    local display auth out=$work/run.out run_pid window='' wm_pid status=0 shown
    display=$(free_display)
    auth=/tmp/harness-xauthority
    echo "\$ xvfb-run -n $display -f $auth -e /tmp/harness-xvfb.log tools/run.sh"
    in_root xvfb-run -n "$display" -f "$auth" -e /tmp/harness-xvfb.log tools/run.sh >"$out" 2>&1 &
    run_pid=$!
    for _ in $(seq "$setup_bound"); do
        grep -q '^Starting the clock' "$out" && break
        kill -0 "$run_pid" 2>/dev/null || break
        sleep 1
    done
    grep -q '^Starting the clock' "$out" || run_failed "tools/run.sh did not start the clock"
    export DISPLAY=:$display XAUTHORITY=$root$auth
    for _ in $(seq $((window_bound * 5))); do
        window=$(xdotool search --onlyvisible --name '^Tirvalend$' 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || run_failed "no window captioned Tirvalend appeared in $window_bound s"
    shown=$(wc -l <"$out")
    head -n "$shown" "$out" | quote /dev/stdin
    echo "(the window Tirvalend is up: $(xwininfo -id "$window" | awk '/geometry/ {print $2}'))"
    # Closed as its user closes it, with a window manager's close box.
    openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        [ -e "$work/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$work/wm-ready" ] || run_failed "openbox did not start"
    wmctrl -i -c "$window"
    timeout 20 tail --pid="$run_pid" -f /dev/null || run_failed "the clock did not end on close"
    wait "$run_pid" || status=$?
    kill "$wm_pid" 2>/dev/null || true
    tail -n +$((shown + 1)) "$out" | quote /dev/stdin
    [ "$status" -eq 0 ] || run_failed "tools/run.sh ended with status $status on close"
    echo "(closed; status 0)"
}

run_tests() {
    echo "\$ tools/test.sh"
    in_root tools/test.sh 2>&1 | tee "$work/test.out" | sed -u 's/^/    | /' ||
        fail "tools/test.sh failed"
    grep -q -E '^100% tests passed, 0 tests failed out of [1-9]' "$work/test.out" ||
        fail "tools/test.sh did not report every test of one or more passing"
    # The build of the README's command, as warnings-as-errors would have it.
    ! grep -E -A 3 'warning:' "$root$project/build/build.log" ||
        fail "the compiler warned in tools/test.sh's build (build/build.log, above)"
    echo "(no compiler warning in build/build.log)"
    # CMake's own, and Qt's CMake's: a newer CMake or Qt warns here first of what it will
    # refuse (a policy, a module) before it does.
    ! grep -E -A 8 '^CMake ([A-Za-z]+ )?Warning' "$root$project/build/configure.log" ||
        fail "CMake warned in tools/test.sh's configure (build/configure.log, above)"
    echo "(no CMake warning in build/configure.log)"
}

# Usage: run_then COMMAND
run_then() {
    local then_command=$1
    echo "\$ $then_command"
    # shellcheck disable=SC2086 # the command's words
    in_root $then_command 2>&1 | tee "$work/then.out" | sed -u 's/^/    | /' ||
        fail "$then_command failed"
}

step "debootstrap" bootstrap
step "mount" mount_all
step "clone" clone
step "the run command without a display" run_without_display
step "harness: install ${harness_packages[*]}" install_harness
step "the run command under xvfb-run" run_headless
step "harness: remove ${harness_packages[*]}" remove_harness
step "the test command" run_tests
for then_command in "${then_commands[@]}"; do
    step "$then_command" run_then "$then_command"
done
