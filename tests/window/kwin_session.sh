#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock on kwin_wayland, KDE Plasma's compositor, with its Breeze decoration, run as a
# window of the test's own Xvfb (kwin's windowed X11 backend) with Xwayland beside it, at output
# scales 1, 2 and 1.5, the clock started as a session starts it (WAYLAND_DISPLAY and DISPLAY
# set, no QT_QPA_PLATFORM). At each scale it must come up natively, with no title bar of kwin's,
# with its client area of 479x281 logical pixels under its own title strip, which holds one
# control, the close box, at its right end; "Detener" sharp at 1 and 2; every button takes a
# click where it is drawn; kwin's maximise, full-screen, resize and place requests (kwin
# scripting) leave its size and strip as they were, each answered at once, a place shown where
# kwin has it and the buttons clicked there, and kwin is not left believing the window full
# screen; the close box ends it with status 0. The buttons also take their clicks with
# QT_SCALE_FACTOR=1.5. Screenshots are left in SCREENSHOT_DIR.
# Usage: kwin_session.sh PROGRAM APP_ID PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
app_id=$2
shots=${4:-$PWD}
# shellcheck source=../support/nested.sh
source "$(dirname "$0")/../support/nested.sh"
load_layout "$3"

# Starts kwin_wayland at a scale on an 800x600 logical output, with its own session bus (over
# which it takes scripts) and settings, and Xwayland. Exports WAYLAND_DISPLAY, and DISPLAY and
# XAUTHORITY as kwin gives them to the programs it starts, once Xwayland answers.
start_kwin() {
    local width height
    width=$(device 800) height=$(device 600)
    start_host_xvfb "$width" "$height"
    export XDG_RUNTIME_DIR=$work/$tag-runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local private=(XDG_CONFIG_HOME="$work/$tag-config" XDG_CACHE_HOME="$work/$tag-config"
        XDG_DATA_HOME="$work/$tag-config")
    # kwin 6 takes its output's scale from its output settings, which it writes at 100 % when
    # it finds none, rather than from --scale: the settings it would write, at the run's scale.
    mkdir "$work/$tag-config"
    cat >"$work/$tag-config/kwinoutputconfig.json" <<EOF
[{"name": "outputs", "data": [{"connectorName": "X11-0", "scale": $out_scale,
    "mode": {"width": $width, "height": $height, "refreshRate": 60000},
    "transform": "Normal", "overscan": 0, "rgbRange": "Automatic", "vrrPolicy": "Never"}]},
 {"name": "setups", "data": [{"lidClosed": false, "outputs": [{"enabled": true,
    "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
EOF
    env "${private[@]}" dbus-daemon --session --nofork --print-address=3 3>"$work/$tag-bus" \
        2>"$work/$tag-dbus.log" &
    run_pids+=($!)
    wait_until 100 test -s "$work/$tag-bus" || fail_nested "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/$tag-bus")
    export DBUS_SESSION_BUS_ADDRESS
    # kwin starts each program named after its options, a command line each, once Xwayland runs.
    printf 'printf "%%s\\n%%s\\n" "$DISPLAY" "$XAUTHORITY" >%s.tmp && mv %s.tmp %s\n' \
        "$work/$tag-xdisplay" "$work/$tag-xdisplay" "$work/$tag-xdisplay" >"$work/$tag-report.sh"
    env "${private[@]}" DISPLAY="$host_display" "$kwin" --x11-display "$host_display" \
        --width 800 --height 600 --scale "$out_scale" --socket "tirvalend-$tag" --xwayland \
        --no-lockscreen --no-global-shortcuts --no-kactivities -- "sh $work/$tag-report.sh" \
        >"$work/$tag-kwin.log" 2>&1 &
    run_pids+=($!)
    wait_until 100 test -S "$XDG_RUNTIME_DIR/tirvalend-$tag" || fail_nested "kwin did not start"
    export WAYLAND_DISPLAY=tirvalend-$tag
    wait_until 200 test -s "$work/$tag-xdisplay" || fail_nested "kwin started no program with Xwayland"
    { read -r DISPLAY && read -r XAUTHORITY; } <"$work/$tag-xdisplay"
    export DISPLAY XAUTHORITY
    wait_until 100 xdpyinfo >/dev/null 2>&1 || fail_nested "kwin's Xwayland ($DISPLAY) never answered"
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

# Runs a few lines of KWin script with the clock's window as w, and prints what they report
# (report(TEXT)), as kwin's log has it. kwin 5 lists its windows as clientList(), kwin 6 as
# windowList(). Usage: kwin_script CODE
kwin_script() {
    # Every script gets a name of its own: kwin runs none under a name it has loaded before.
    local file mark
    file=$(mktemp --suffix=.js "$work/$tag-script-XXXXXX")
    mark=$(basename "$file" .js)
    cat >"$file" <<EOF
function report(text) { print("$mark: " + text); }
const all = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const w of all) {
    if (w.resourceClass != "$app_id")
        continue;
    $1
}
print("$mark done");
EOF
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$file" "$mark" >/dev/null ||
        fail_nested "kwin took no script"
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.start >/dev/null || fail_nested "kwin ran no script"
    wait_until 50 grep -q "js: $mark done" "$work/$run_tag-kwin.log" ||
        fail_nested "kwin never finished a script: $1"
    sed -n "s/^js: $mark: //p" "$work/$run_tag-kwin.log"
}

# What kwin makes of the window: whether it was asked to leave it undecorated, full screen or
# not, its frame's size (kwin 6 at 150 % counts it in fractions of a logical pixel).
kwin_view() {
    kwin_script "report('noBorder=' + w.noBorder + ' fullScreen=' + w.fullScreen + ' ' +
        Math.round(w.frameGeometry.width) + 'x' + Math.round(w.frameGeometry.height));"
}

# Asks kwin, by a script, for something for the clock's window, and waits until kwin has asked
# the clock, then until the window is as it was, and kwin no longer has it full screen.
# Usage: request NAME SCRIPT_LINE
request() {
    local name=$1 configures
    configures=$(configure_count)
    kwin_script "$2" >/dev/null
    # kwin asks the window for a new state or size once its event loop comes round: a second
    # script's round trip, then the pointer, bring anything it asked into the clock's dump.
    kwin_script '' >/dev/null
    sync_pointer
    after_request "$name" kwin "$configures"
    wait_until 50 kwin_settled || fail_nested "after $name kwin has the window as $(kwin_view)"
    echo "scale $out_scale: $name: kwin has the window as $(kwin_view)"
}

# Where kwin shows the clock's surface: its buffer's place (kwin 5.27's bufferGeometry), or its
# frame's, which is the surface, as kwin draws no frame around it.
window_origin() {
    kwin_script "const g = w.bufferGeometry || w.frameGeometry; report(g.x + ' ' + g.y);"
}

# Where kwin has the window's top left corner, in whole logical pixels.
kwin_place() {
    kwin_script "report(Math.round(w.frameGeometry.x) + ',' + Math.round(w.frameGeometry.y));"
}

kwin_settled() {
    [[ $(kwin_view) == *fullScreen=false* ]]
}

# The clock at an output scale: native, undecorated by kwin, its client area and strip, sharp,
# its buttons, kwin's requests, and its close box.
native_run() {
    out_scale=$1 qt_scale=1 tag=kwin-$1
    start_kwin
    launch_native
    local view
    view=$(kwin_view)
    [ -n "$view" ] || fail_nested "kwin has no window of app id $app_id"
    # A frame as large as the clock's surface leaves no room for a title bar of kwin's.
    [[ $view == *" $(surface_size | tr ' ' x)" ]] ||
        fail_nested "kwin decorates the window: $view, the surface $(surface_size | tr ' ' x)"
    echo "scale $out_scale: kwin has the window as $view"
    check_native_run kwin
    request maximise 'w.setMaximize(true, true);'
    request fullscreen 'w.fullScreen = true;'
    request resize 'w.frameGeometry = {x: w.frameGeometry.x, y: w.frameGeometry.y,
        width: w.frameGeometry.width + 200, height: w.frameGeometry.height + 150};'
    # A window rule or a script may place the window as well as size it: kwin moves it at the
    # clock's next commit, which the clock's answer to the size it keeps must be.
    # after_request has found the clock drawn where kwin has it, and the clicks land there.
    request place 'w.frameGeometry = {x: 10, y: 10, width: 900, height: 700};'
    [ "$(kwin_place)" = 10,10 ] || fail_nested "asked to place it at 10,10, kwin has it at $(kwin_place)"
    check_buttons
    echo "scale $out_scale: placed at 10,10 and drawn there; each button took its click"
    close_by_box
    echo "scale $out_scale: the close box ended the clock with status 0"
    [ "$out_scale" != 1 ] || qt_scaled_run kwin
    stop_run
}

start_nested_work
# The packaged kwin_wayland carries a file capability (to raise its priority) that a container
# may refuse to grant, failing its start with "Operation not permitted"; a plain copy runs. kwin
# takes its own Qt platform only in a program whose name ends in kwin_wayland.
mkdir "$work/kwin"
kwin=$work/kwin/kwin_wayland
cp "$(command -v kwin_wayland)" "$kwin"
echo "kwin: $("$kwin" --version 2>/dev/null)"
for scale in 1 2 1.5; do
    native_run "$scale"
done
echo "PASS: kwin_wayland at scales 1, 2 and 1.5: native, close box only, size held, buttons" \
    "clicked, closed with status 0; also with QT_SCALE_FACTOR=1.5"
