#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock on sway, a tiling Wayland compositor, run as a window of the test's own Xvfb
# (wlroots' X11 backend) with Xwayland beside it, at output scales 1, 2 and 1.5, the clock
# started as a session starts it (WAYLAND_DISPLAY and DISPLAY set, no QT_QPA_PLATFORM). At
# each scale it must come up natively and floating, with no title bar of sway's, with its client
# area of 479x281 logical pixels under its own title strip, which holds one control, the close
# box, at its right end; "Detener" sharp at 1 and 2; every button takes a click where it is
# drawn; sway's full-screen, resize and tiling requests (swaymsg) leave its size and its strip as
# they were, each configure answered by an acknowledgement and a commit within 300 ms, and
# floated again it is as it was at first; the close box ends it with status 0.
# The buttons also take their clicks with QT_SCALE_FACTOR=1.5. Screenshots (grim's) are left in
# SCREENSHOT_DIR.
# Usage: sway_session.sh PROGRAM APP_ID PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
app_id=$2
shots=${4:-$PWD}
# shellcheck source=../support/nested.sh
source "$(dirname "$0")/../support/nested.sh"
load_layout "$3"

# sway refuses to run as root: there it runs as nobody, in a runtime folder of nobody's that
# root's clock, grim and swaymsg reach all the same.
as_sway_user=()
[ "$(id -u)" -ne 0 ] || as_sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# Starts sway at a scale on an 800x600 logical output, with Xwayland. Sets WAYLAND_DISPLAY (a
# path), SWAYSOCK and sway_log; exports DISPLAY, Xwayland's, once it answers.
start_sway() {
    local width height runtime=$work/$tag-runtime grant
    width=$(device 800) height=$(device 600)
    start_host_xvfb "$width" "$height"
    mkdir -m 700 "$runtime"
    [ ${#as_sway_user[@]} -eq 0 ] || chown 65534:65534 "$runtime"
    # The output as large as the Xvfb (a window of the X11 backend has no modes but a custom
    # one), and Xwayland at once, as a session that runs X11 programs has it.
    printf 'output * mode --custom %dx%d scale %s\nxwayland force\n' "$width" "$height" \
        "$out_scale" >"$work/$tag-config"
    # Its debug log says when it commits a change of layout and when it applies it: see
    # layout_applied.
    sway_log=$work/$tag-sway.log
    env -i PATH="$PATH" HOME="$runtime" DISPLAY="$host_display" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        "${as_sway_user[@]}" sway --debug -c "$work/$tag-config" >"$sway_log" 2>&1 &
    run_pids+=($!)
    wait_until 100 compgen -G "$runtime/sway-ipc.*.sock" >/dev/null || fail_nested "sway did not start"
    SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock")
    WAYLAND_DISPLAY=$(compgen -G "$runtime/wayland-[0-9]" | head -n 1)
    export SWAYSOCK WAYLAND_DISPLAY
    # Xwayland admits its own user only; root's clock is let in as a second user of the session.
    [ ${#as_sway_user[@]} -eq 0 ] || grant='xhost +si:localuser:root >/dev/null && '
    swaymsg exec "${grant:-}printf %s \"\$DISPLAY\" >$runtime/display" >/dev/null ||
        fail_nested "sway started no program"
    wait_until 100 test -s "$runtime/display" || fail_nested "sway gave its programs no DISPLAY"
    DISPLAY=$(cat "$runtime/display")
    export DISPLAY
    wait_until 100 xdpyinfo >/dev/null 2>&1 || fail_nested "sway's Xwayland ($DISPLAY) never answered"
}

# True once sway has applied every change of layout it has committed. Until then it shows the
# window, and takes the pointer to it, where it was: sway waits for each window it asked for a
# size to commit a frame after acknowledging, which the clock, keeping its size, need not do, or
# for a timeout (200 ms on 1.7), and the window may then move: tiled, sway centres it in its tile
# under its title bar. The two lines read the same in sway's log from its first transactions on.
layout_applied() {
    [ "$(grep -c 'Transaction .* committing with' "$sway_log")" = \
        "$(grep -c 'Applying transaction' "$sway_log")" ]
}

take_screenshot() {
    grim -t "${1##*.}" "$1" 2>>"$work/$tag-grim.log"
}

# The clock's window as sway's tree has it, one line of JSON.
sway_view() {
    swaymsg -t get_tree -r | jq -c --arg app "$app_id" '.. | objects | select(.app_id? == $app)'
}

# The view's type (floating_con or con), its full-screen mode, its border, and its size, its
# position left out, as sway has it.
view_state() {
    sway_view | jq -r '"\(.type) fullscreen=\(.fullscreen_mode) border=\(.border) \(.rect.width)x\(.rect.height)"'
}

# Asks sway something for the clock's window, waits until sway has asked the clock, and then
# until the window is as it was, and sway no longer shows it full screen.
# Usage: request NAME COMMAND...
request() {
    local name=$1 configures
    shift
    configures=$(configure_count)
    swaymsg "[app_id=\"$app_id\"] $*" >/dev/null || fail_nested "sway refused: $*"
    wait_until 50 more_configures "$configures" || fail_nested "sway never asked the clock after: $*"
    after_request "$name" sway "$configures"
    wait_until 50 not_full_screen || fail_nested "after $name sway shows the window as $(view_state)"
    check_answers_at_once "$name" "$configures"
    echo "scale $out_scale: $name: sway shows $(view_state)"
}

# What the clock controls, read from its own log: every configure sway sent it acknowledged
# and committed well before its next tick, which would commit anyway: 1-2 ms on an idle
# machine, up to about 100 ms at scale 2 in a Debian 13 root with both cores loaded. Sway,
# sent two configures at once, may still wait out its transaction timeout after the clock
# acknowledged only the later one, as xdg-shell allows; that is printed as a fact of sway's,
# not judged.
slowest_allowed=300
# Usage: check_answers_at_once NAME CONFIGURES_BEFORE
check_answers_at_once() {
    local slowest unanswered
    wait_until 30 all_answered "$2" || true
    read -r slowest unanswered < <(slowest_answer "$2")
    [ "$unanswered" = 0 ] || fail_nested "after $1 the clock left $unanswered configures unanswered"
    [ "$slowest" -le "$slowest_allowed" ] ||
        fail_nested "after $1 the clock took $slowest ms to answer a configure"
    echo "scale $out_scale: $1: the slowest answer to its configures took $slowest ms;" \
        "sway's transactions timed out so far: $(grep -c 'Transaction .* timed out' "$sway_log")"
}

all_answered() {
    [ "$(slowest_answer "$1" | cut -d' ' -f2)" = 0 ]
}

not_full_screen() {
    [[ $(view_state) == *fullscreen=0* ]]
}

# The clock at an output scale: native, floating, undecorated by sway, its client area and
# strip, sharp, its buttons, sway's requests, and its close box.
native_run() {
    out_scale=$1 qt_scale=1 tag=sway-$1
    start_sway
    launch_native
    wait_until 50 test -n "$(sway_view)" || fail_nested "sway shows no window of app id $app_id"
    local shell type border
    read -r shell type border < <(sway_view | jq -r '"\(.shell) \(.type) \(.border)"')
    [ "$shell" = xdg_shell ] || fail_nested "sway shows the window through $shell"
    [ "$type" = floating_con ] || fail_nested "sway did not float the window: it is a $type"
    # csd as a rule; under a slow build sway 1.10 was seen to report none at 150 %: it draws
    # nothing around the window either way, which the pictures below check as well.
    [[ $border == csd || $border == none ]] ||
        fail_nested "sway draws a title bar or border ($border) around the clock"
    echo "scale $out_scale: sway shows $(view_state) through $shell"
    check_native_run sway
    request fullscreen fullscreen enable
    request resize resize set 700 500
    # Tiled, the window keeps its size and strip, but sway's tiled states stay: no window can
    # ask to float. Floated again, it has the states it had at first.
    any_states=yes request tiling floating disable
    request floating floating enable
    [[ $(view_state) == floating_con* ]] || fail_nested "floated again, sway shows $(view_state)"
    close_by_box
    echo "scale $out_scale: the close box ended the clock with status 0"
    [ "$out_scale" != 1 ] || qt_scaled_run sway
    stop_run
}

start_nested_work
echo "sway: $(sway --version)"
for scale in 1 2 1.5; do
    native_run "$scale"
done
echo "PASS: sway at scales 1, 2 and 1.5: native, floating, close box only, size held, floating" \
    "again after tiling, buttons clicked, closed with status 0; also with QT_SCALE_FACTOR=1.5"
