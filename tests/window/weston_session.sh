#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built clock in weston, a Wayland compositor, started as a Wayland desktop session starts
# programs: WAYLAND_DISPLAY and Xwayland's DISPLAY set, no QT_QPA_PLATFORM. At 100 % and at
# 200 % it must come up natively, at the output's buffer scale, with its client area of
# 479x281 logical pixels, its own title strip holding one control, the close box, at its right
# end, and "Detener" drawn sharp and black; weston's maximise and resize requests leave it at
# its size, dragging the strip moves it, and the close box ends it with status 0. With Wayland
# alone it comes up natively too, asking for its one size under its app id. Chosen by hand
# (QT_QPA_PLATFORM=xcb) it comes up through Xwayland, whose window manager draws the title bar
# by the window's hints: close box only, one size that a maximise or full-screen request does
# not change, and the close box ends it with status 0.
# Usage: weston_session.sh PROGRAM CLOSE_REQUEST APP_ID PRINTLAYOUT [SCREENSHOT_DIR]
set -euo pipefail
program=$1
close_request=$2
app_id=$3
shots=${5:-$PWD}
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
# shellcheck source=../support/desktops.sh
source "$(dirname "$0")/../support/desktops.sh"
load_layout "$4"
read -r client_width client_height <<<"$client_size"
# The clock's own title strip on Wayland, around the client area: a 28-pixel strip above and
# a one-pixel frame on the other sides, in logical pixels. Written out here rather than taken
# from the program, so that a wrong number there is caught.
frame_left=1 frame_top=28 frame_right=1 frame_bottom=1
surface_width=$((client_width + frame_left + frame_right))
surface_height=$((client_height + frame_top + frame_bottom))

# Takes a screenshot of weston's whole output (the desktop, not only Xwayland's windows).
weston_screenshot() {
    (cd "$work" && weston-screenshooter) || fail "weston took no screenshot"
    mv "$work"/wayland-screenshot-*.png "$1"
}

# Asks the window manager for a state, and waits until the window was given it and has handed
# it back, at its one size. Weston's window manager grants both whatever the hints say. The
# spy reads the state when it hears of a change, by which time a loaded machine may have
# handed it back already: a change of the state after the request is the grant, and the state
# itself is told where it was seen.
request_and_expect_handed_back() {
    local request=$1 state=$2 before seen="the state changed"
    before=$(wc -l <"$work/states.log")
    wmctrl -i -r "$window" -b "add,$request"
    wait_until 100 state_changed_since "$before" ||
        fail "weston never gave the window $state: its state did not change"
    wait_until 100 handed_back "$state" ||
        fail "after $state the window is $(client_size), state: $(tail -n 1 "$work/states.log")"
    tail -n +$((before + 1)) "$work/states.log" | grep -q "$state" && seen="$state seen"
    echo "$request: weston granted it ($seen), the clock handed it back, still $(client_size)"
}

# True once the spy has seen more changes of the state than a count.
# Usage: state_changed_since COUNT
state_changed_since() {
    [ "$(wc -l <"$work/states.log")" -gt "$1" ]
}

handed_back() {
    latest_state_lacks "$1" && has_client_size "${client_width}x$client_height"
}

# The protocol dumps of the native windows are long: a failure shows their last lines.
fail_native() {
    local dump
    for dump in "$work"/*-protocol.txt; do
        [ -s "$dump" ] && { echo "--- last lines of $(basename "$dump")"; tail -n 30 "$dump"; } >&2
    done
    fail "$@"
}

# Where weston shows the native window, from its scene graph (weston's debug protocol), in
# logical pixels: the surface's left, top, right and bottom, then those of the client area
# inside the strip. Prints nothing while weston shows no such window.
native_geometry() {
    timeout 5 weston-debug scene-graph 2>/dev/null | awk '
        function numbers(line, parts, n, i, out) {
            sub(/->/, " ", line)
            n = split(line, parts, /[^-0-9]+/)
            for (i = 1; i <= n; i++) if (parts[i] != "") out = out " " parts[i]
            return out
        }
        /top-level window .Tirvalend./ {found = 1; next}
        found && /position:/ {print numbers($0); exit}
        found && /View / {exit}' | {
        read -r x1 y1 x2 y2 || return 0
        echo "$x1 $y1 $x2 $y2 $((x1 + frame_left)) $((y1 + frame_top)) $((x2 - frame_right))" \
            "$((y2 - frame_bottom))"
    }
}

# True once weston shows the native window; sets its geometry as native_geometry prints it.
native_shown() {
    local geometry
    geometry=$(native_geometry)
    [ -n "$geometry" ] || return 1
    read -r sx1 sy1 sx2 sy2 cx1 cy1 cx2 cy2 <<<"$geometry"
}

# The number of lines of the protocol dump that match a pattern.
protocol_count() {
    grep -c -E "$1" "$log" || true
}

# Waits until more lines of the protocol dump match a pattern than did before.
# Usage: wait_for_more PATTERN COUNT_BEFORE WHAT
wait_for_more() {
    wait_until 100 more_than "$1" "$2" || fail_native "never $3"
}
more_than() {
    [ "$(protocol_count "$1")" -gt "$2" ]
}

# Takes a screenshot of weston's output, in device pixels, true once it shows the white of the
# left dial where the scene graph puts the window. Usage: native_screenshot FILE
native_screenshot() {
    local x y w h
    read -r x y w h <<<"${place[left_dial]}"
    x=$(((cx1 + x + w / 2) * scale))
    y=$(((cy1 + y + h - 10) * scale))
    weston_screenshot "$1"
    [ "$(picture pixel "$1" "$x" "$y")" = 255,255,255 ]
}

# The clock natively on weston at a scale, with Xwayland beside it as on a desktop.
native_session() {
    scale=$1
    start_nested_weston "$scale"
    local shot=$shots/tirvalend-weston-native-$scale.png configured surface buffer_scale
    # The pointer waits in the panel's corner, out of the screenshot's way.
    DISPLAY=$host_display xdotool mousemove 0 0
    log=$work/native-$scale-protocol.txt
    env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$program" >"$log" 2>&1 &
    app_pid=$!
    wait_until 100 grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$log" ||
        fail_native "no native window at scale $scale"
    ! xdotool search --name '^Tirvalend$' >/dev/null 2>&1 ||
        fail_native "the clock opened an X11 window beside the Wayland one"
    surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#]\([0-9]*\)).*/\1/p' \
        "$log" | head -n 1)
    buffer_scale=$(sed -n "s/.*wl_surface[@#]$surface\.set_buffer_scale(\([0-9]*\)).*/\1/p" "$log" |
        tail -n 1)
    [ "${buffer_scale:-1}" = "$scale" ] ||
        fail_native "the window's buffer scale is ${buffer_scale:-1} on an output of scale $scale"
    wait_until 100 native_shown || fail_native "weston's scene graph shows no window Tirvalend"
    local width=$(((cx2 - cx1) * scale)) height=$(((cy2 - cy1) * scale))
    [ "$((sx2 - sx1))x$((sy2 - sy1))" = "${surface_width}x$surface_height" ] ||
        fail_native "the window is $((sx2 - sx1))x$((sy2 - sy1)) logical pixels, not" \
            "${surface_width}x$surface_height: the client area with the strip"
    echo "scale $scale: platform wayland (Xwayland on $DISPLAY unused), buffer scale" \
        "${buffer_scale:-1}, client area ${width}x$height device pixels," \
        "title strip $((cy1 - sy1)) logical pixels"

    wait_until 50 native_screenshot "$shot" || fail_native "the window was never painted"
    # Right of the caption, in the strip between the frame's sides: its controls.
    local left=$(((cx1 + (cx2 - cx1) * 2 / 3) * scale)) top=$(((sy1 + 1) * scale))
    local controls first last
    mapfile -t controls < <(picture controls "$shot" $((cx2 * scale - left)) \
        $(((cy1 - sy1 - 1) * scale)) "$left" "$top")
    [ ${#controls[@]} = 1 ] ||
        fail_native "the title strip holds ${#controls[@]} controls right of its caption, at" \
            "columns ${controls[*]}"
    read -r first last <<<"${controls[0]}"
    [ $((cx2 * scale - 1 - last)) -le $((12 * scale)) ] ||
        fail_native "its one control ends $((cx2 * scale - 1 - last)) pixels before the strip's end"
    echo "scale $scale: title strip: one control, device columns $first-$last, ending" \
        "$((cx2 * scale - 1 - last)) pixels before the strip's right end"

    local bx by bw bh median darkest edges sharp
    read -r bx by bw bh <<<"${place[$stop_button]}"
    read -r median darkest edges sharp < <(picture sharpness "$shot" $(((bw - bw / 5) * scale)) \
        $(((bh - 2 * (bh / 5)) * scale)) $(((cx1 + bx + bw / 10) * scale)) \
        $(((cy1 + by + bh / 5) * scale)))
    echo "scale $scale: \"Detener\": median stroke edge $median device pixels ($sharp % of" \
        "$edges edges at most 1), darkest grey $darkest"
    [ "$median" -le 1 ] && [ "$darkest" -le 40 ] ||
        fail_native "\"Detener\" is blurred: median edge $median pixels, darkest grey $darkest"

    # weston's maximise key: the clock hands the state back and keeps its size.
    local sized='xdg_toplevel[@#][0-9]*\.configure\([1-9]'
    configured=$(protocol_count "$sized")
    local unmaximised
    unmaximised=$(protocol_count 'unset_maximized\(\)')
    DISPLAY=$host_display xdotool key super+shift+m
    wait_for_more "$sized" "$configured" "did weston ask the window to maximise"
    wait_for_more 'unset_maximized\(\)' "$unmaximised" "did the clock hand the maximised state back"
    # weston's resize drag: the Super key held, the right button pressed on the window's
    # lower right third (which edges move depends on the third), and the pointer moved. weston
    # asks for other sizes, which the clock does not take.
    local x=$(((cx1 + (cx2 - cx1) * 5 / 6) * scale)) y=$(((cy1 + (cy2 - cy1) * 5 / 6) * scale))
    local any='xdg_toplevel[@#][0-9]*\.configure\(' held='wl_keyboard[@#][0-9]*\.modifiers\([0-9]+, [1-9]'
    configured=$(protocol_count "$held")
    DISPLAY=$host_display xdotool mousemove "$x" "$y" keydown super
    wait_for_more "$held" "$configured" "did the Super key reach weston"
    configured=$(protocol_count "$any")
    DISPLAY=$host_display xdotool mousedown 3
    wait_for_more "$any" "$configured" "did weston start resizing the window"
    configured=$(protocol_count "$sized")
    DISPLAY=$host_display xdotool mousemove $((x + 60 * scale)) $((y + 40 * scale))
    wait_for_more "$sized" "$configured" "did weston ask the window for another size"
    DISPLAY=$host_display xdotool mouseup 3 keyup super
    echo "scale $scale: maximise and resize asked by weston: $(grep -E -o \
        'configure\([1-9][0-9]*, [0-9]+' "$log" | sed 's/configure(//; s/, /x/' | sort -u |
        tr '\n' ' ')"

    # A drag on the strip moves the window, towards the middle of the output. Once weston
    # shows it moved, it has also had every frame the clock sent before: its size stands.
    local dx=40 dy=30 moves
    [ $(((sx1 + sx2) / 2)) -lt 400 ] || dx=-40
    [ "$sy1" -lt 200 ] || dy=-30
    local from_x=$(((cx1 + (cx2 - cx1) / 4) * scale)) from_y=$(((sy1 + cy1) / 2 * scale))
    local before="$sx1 $sy1 $sx2 $sy2 $cx1 $cy1 $cx2 $cy2"
    local expected="$((sx1 + dx)) $((sy1 + dy)) $((sx2 + dx)) $((sy2 + dy))"
    expected+=" $((cx1 + dx)) $((cy1 + dy)) $((cx2 + dx)) $((cy2 + dy))"
    moves=$(protocol_count 'xdg_toplevel[@#][0-9]*\.move\(')
    DISPLAY=$host_display xdotool mousemove "$from_x" "$from_y" mousedown 1
    wait_for_more 'xdg_toplevel[@#][0-9]*\.move\(' "$moves" "did a press on the strip move the window"
    DISPLAY=$host_display xdotool mousemove $((from_x + dx * scale)) $((from_y + dy * scale)) \
        mouseup 1
    wait_until 100 moved_to "$expected" ||
        fail_native "after the drag the window is at $(native_geometry), not $expected (was $before)"
    echo "scale $scale: dragged by ${dx},$dy on the strip: moved so, still" \
        "$((sx2 - sx1))x$((sy2 - sy1)) with a client area of $((cx2 - cx1))x$((cy2 - cy1))"

    DISPLAY=$host_display xdotool mousemove $(((first + last) / 2 + dx * scale)) \
        $(((sy1 + cy1) / 2 * scale)) click 1
    wait_for_exit fail_native
    [ "$app_status" = 0 ] || fail_native "the clock ended with status $app_status"
    echo "scale $scale: the close box ended the clock with status 0"
}

# True once the scene graph shows the window at the given geometry; updates it.
moved_to() {
    native_shown && [ "$sx1 $sy1 $sx2 $sy2 $cx1 $cy1 $cx2 $cy2" = "$1" ]
}

start_work
start_weston xwayland
launch_as_desktop env QT_QPA_PLATFORM=xcb "$program"

# Came up through Xwayland: the window is an X11 window of this very process.
[ "$(window_property _NET_WM_PID)" = "$app_pid" ] || fail "the X11 window is not the clock's"
echo "platform: xcb through Xwayland on $DISPLAY (window manager: $wm_name)"
has_client_size "${client_width}x$client_height" ||
    fail "client area is $(client_size), not ${client_width}x$client_height"
check_size_hints "$client_width" "$client_height"
echo "hints: $(window_property _MOTIF_WM_HINTS) (Motif);" \
    "minimum = maximum = ${client_width}x$client_height"
echo "weston's window manager supports: $(xprop -root _NET_SUPPORTED | sed 's/^[^=]*= //')"

spy_states
request_and_expect_handed_back maximized_vert,maximized_horz MAXIMIZED
request_and_expect_handed_back fullscreen FULLSCREEN
weston_screenshot "$shots/tirvalend-weston-xwayland.png"

"$close_request" "$window" || fail "could not send the close request"
wait_for_exit
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "closed with status 0"

start_weston wayland-only
env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$program" >"$work/wayland-app.log" 2>&1 &
app_pid=$!
# The first buffer attached to the window: its title, sizes and app id were sent before it.
# libwayland writes an object as wl_surface@13 up to 1.22, as wl_surface#13 from 1.23 on.
wait_until 100 grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/wayland-app.log" ||
    fail "no window on the Wayland-only desktop"
for request in "set_min_size($surface_width, $surface_height)" \
    "set_max_size($surface_width, $surface_height)" "set_app_id(\"$app_id\")" \
    'set_title("Tirvalend")'; do
    grep -qF "xdg_toplevel" <(grep -F -- "$request" "$work/wayland-app.log") ||
        fail "the window never asked xdg_toplevel.$request"
done
echo "Wayland only: platform wayland; asked for min = max = ${surface_width}x$surface_height" \
    "(the client area with the strip), app id $app_id"
weston_screenshot "$shots/tirvalend-weston-wayland.png"
kill "$app_pid"
wait "$app_pid" || true
app_pid=

for scale in 1 2; do
    native_session "$scale"
done
echo "PASS: native at scales 1 and 2 beside Xwayland: sharp, close box only, size held, moved," \
    "status 0; Wayland alone works; Xwayland when chosen: close-only hints, size held, status 0"
