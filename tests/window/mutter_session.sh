#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock on mutter, GNOME's compositor, shown in a window of the test's own Xvfb with
# a monitor at scales 1 and 2, with Xwayland beside it, the clock started as a session starts
# it (WAYLAND_DISPLAY and DISPLAY set, no QT_QPA_PLATFORM). At each scale it must come up
# natively, with its client area of 479x281 logical pixels under its own title strip,
# which holds one control, the close box, at its right end; "Detener" sharp; every button takes
# a click where it is drawn; mutter's maximise and full-screen keys and its resize drag leave its
# size and strip as they were; the close box ends it with status 0. The buttons also take their
# clicks with QT_SCALE_FACTOR=1.5. Screenshots are left in SCREENSHOT_DIR.
# mutter 49 on has no nested mode: there mutter runs headless and its development kit (mutter
# --devkit, a GTK program that shows mutter's virtual monitor as a PipeWire stream and passes
# its own pointer and keys on) is the window in the test's Xvfb; the kit draws mutter's pointer
# into what it shows.
# Usage: mutter_session.sh PROGRAM PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${3:-$PWD}
# shellcheck source=../support/nested.sh
source "$(dirname "$0")/../support/nested.sh"
load_layout "$2"

mutter_options=$(mutter --help 2>&1)
if [[ $mutter_options == *--nested* ]]; then
    viewer=nested shown="nested"
elif [[ $mutter_options == *--devkit* ]]; then
    viewer=devkit shown="headless, shown by its development kit" pointer_in_pictures=yes
else
    echo "SKIP: $(mutter --version | head -n 1) has neither a nested mode (--nested) nor a" \
        "development kit (--devkit) to show it in an Xvfb"
    exit 77
fi

# Starts mutter in an Xvfb at a scale, showing an 800x600 logical monitor, with its own session
# bus and settings, and Xwayland; exports WAYLAND_DISPLAY, DISPLAY and XAUTHORITY once Xwayland
# answers. mutter's full-screen key is bound here: GNOME binds none by default.
start_mutter() {
    local settings=$work/$tag-config/glib-2.0/settings private
    export XDG_RUNTIME_DIR=$work/$tag-runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$settings"
    printf '[org/gnome/desktop/wm/keybindings]\ntoggle-fullscreen=['"'"'<Super>f'"'"']\n' \
        >"$settings/keyfile"
    private=(XDG_CONFIG_HOME="$work/$tag-config" XDG_CACHE_HOME="$work/$tag-config"
        XDG_DATA_HOME="$work/$tag-config" GSETTINGS_BACKEND=keyfile)
    env "${private[@]}" dbus-daemon --session --nofork --print-address=3 3>"$work/$tag-bus" \
        2>"$work/$tag-dbus.log" &
    run_pids+=($!)
    wait_until 100 test -s "$work/$tag-bus" || fail_nested "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/$tag-bus")
    export DBUS_SESSION_BUS_ADDRESS
    "start_${viewer}_mutter"
    wait_until 100 test -S "$XDG_RUNTIME_DIR/tirvalend-$tag" || fail_nested "mutter did not start"
    export WAYLAND_DISPLAY=tirvalend-$tag
    wait_until 100 grep -q 'Using public X11 display' "$work/$tag-mutter.log" ||
        fail_nested "mutter started no Xwayland"
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/$tag-mutter.log")
    XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
    export DISPLAY XAUTHORITY
    wait_until 100 xdpyinfo >/dev/null 2>&1 || fail_nested "mutter's Xwayland ($DISPLAY) never answered"
    [ "$viewer" != devkit ] || size_devkit
}

# mutter nested in an Xvfb of its output's size, with a dummy monitor at the run's scale.
start_nested_mutter() {
    local width height
    width=$(device 800) height=$(device 600)
    start_host_xvfb "$width" "$height"
    env "${private[@]}" DISPLAY="$host_display" \
        MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$out_scale" \
        mutter --nested --wayland --wayland-display="tirvalend-$tag" \
        >"$work/$tag-mutter.log" 2>&1 &
    run_pids+=($!)
}

# mutter headless, with PipeWire and its session manager on the session bus for the kit's
# stream, and the kit in an Xvfb with room for its window around the monitor. The kit draws
# at GTK's scale, the run's, and asks mutter for a virtual monitor of its view's device pixels
# at that scale.
start_devkit_mutter() {
    start_host_xvfb "$(device 1000)" "$(device 800)"
    env "${private[@]}" pipewire >"$work/$tag-pipewire.log" 2>&1 &
    run_pids+=($!)
    wait_until 100 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail_nested "PipeWire did not start"
    env "${private[@]}" wireplumber >"$work/$tag-wireplumber.log" 2>&1 &
    run_pids+=($!)
    env "${private[@]}" DISPLAY="$host_display" GDK_SCALE="$out_scale" \
        mutter --wayland --devkit --wayland-display="tirvalend-$tag" \
        >"$work/$tag-mutter.log" 2>&1 &
    run_pids+=($!)
}

# The size of mutter's monitor, in device pixels (WIDTHxHEIGHT), as mutter's display settings
# have it; nothing before it has one.
monitor_mode() {
    gdctl show 2>/dev/null | sed -n '/Current mode/{n;s/[^0-9]*\([0-9]*x[0-9]*\).*/\1/p;q}'
}

# Resizes the kit's window so that its view, and with it mutter's monitor, is 800x600 logical
# pixels; sets output_origin to the view's top left corner in the Xvfb.
size_devkit() {
    local window mode width height
    wait_until 200 devkit_window_shown ||
        fail_nested "no window of mutter's development kit in the Xvfb"
    wait_until 100 monitor_is '[0-9]*x[0-9]*' || fail_nested "mutter has no monitor"
    window=$devkit_window
    read -r width height < <(host_xwininfo "$window")
    mode=$(monitor_mode)
    host_xdotool windowsize "$window" $((width - ${mode%x*} + $(device 800))) \
        $((height - ${mode#*x} + $(device 600)))
    wait_until 100 monitor_is "$(device 800)x$(device 600)" ||
        fail_nested "the kit's monitor is $(monitor_mode), not $(device 800)x$(device 600)"
    read -r width height < <(host_xwininfo "$window")
    # GTK's frame has as much on either side of the view, and below it; the header bar above.
    local side=$(((width - $(device 800)) / 2))
    output_origin="$side $((height - $(device 600) - side))"
}

# True when mutter's monitor has a size that matches a pattern. Usage: monitor_is PATTERN
monitor_is() {
    # shellcheck disable=SC2053 # a pattern
    [[ $(monitor_mode) == $1 ]]
}

devkit_window_shown() {
    devkit_window=$(host_xdotool search --onlyvisible --classname '^mutter-devkit$' 2>/dev/null |
        head -n 1)
    [ -n "$devkit_window" ]
}

# The width and height of a window of the Xvfb, in device pixels.
host_xwininfo() {
    DISPLAY=$host_display xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}

# At the screen's 8 bits a channel: import writes a PPM at 16 unless told, which takes PIL
# seconds to read.
take_screenshot() {
    import -display "$host_display" -window root -depth 8 "$1"
}

# Usage: take_region_screenshot FILE WIDTH HEIGHT LEFT TOP
take_region_screenshot() {
    import -display "$host_display" -window root -crop "$2x$3+$4+$5" +repage -depth 8 "rgb:$1"
}

# Presses keys, or drags, on mutter and waits until it has handled them; then the window must
# be as it was. Usage: request NAME XDOTOOL_ARGUMENT...
request() {
    local name=$1 configures
    shift
    configures=$(configure_count)
    host_xdotool "$@"
    sync_pointer
    after_request "$name" mutter "$configures"
}

# The clock at an output scale: native, undecorated by mutter, its client area and strip,
# sharp, its buttons, mutter's requests, and its close box.
native_run() {
    out_scale=$1 qt_scale=1 tag=mutter-$1
    start_mutter
    launch_native
    ! grep -q 'global([0-9]*, "zxdg_decoration_manager_v1"' "$log" ||
        fail_nested "mutter offers server-side decorations"
    check_native_run mutter
    request maximise key super+Up
    request fullscreen key super+f
    # mutter resizes a window dragged with the Super key and the middle button.
    request resize mousemove "$(client_x 400)" "$(client_y 240)" keydown super mousedown 2 \
        mousemove "$(client_x 460)" "$(client_y 280)" mouseup 2 keyup super
    close_by_box
    echo "scale $out_scale: the close box ended the clock with status 0"
    [ "$out_scale" != 1 ] || qt_scaled_run mutter
    stop_run
}

start_nested_work
echo "mutter: $(mutter --version | head -n 1), $shown"
# A dummy monitor at 150 % needs mutter's experimental scale-monitor-framebuffer, and mutter 43
# then shows its nested output at the logical size; the kit draws at GTK's scale, a whole one:
# only whole scales are tried.
for scale in 1 2; do
    native_run "$scale"
done
echo "PASS: mutter at scales 1 and 2: native, close box only, size held, buttons clicked," \
    "closed with status 0; also with QT_SCALE_FACTOR=1.5"
