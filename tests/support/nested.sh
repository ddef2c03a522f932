# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The layout (xsession.sh's load_layout), program, shots, tag and the scales are the sourcing
# test's; app_status is wait_for_exit's.
# shellcheck disable=SC2154

# Sourced, with the helpers it builds on, by the tests that run the clock on a
# Wayland compositor (sway, mutter, kwin_wayland) nested as a window in the test's own Xvfb:
# xdotool's pointer and keys on that Xvfb reach the compositor as a seat's do, and a picture of
# the Xvfb is what the compositor shows. The clock runs natively with its protocol dump
# (WAYLAND_DEBUG). Where the compositor put the surface, the compositor tells where it can
# (window_origin); elsewhere the pointer is moved over the output until the surface hears of it,
# at a position of its own.
#
# A test sets, per run: tag (names the run's files in $work), out_scale (the compositor's output
# scale, possibly fractional), qt_scale (the QT_SCALE_FACTOR the clock runs with, 1 unless
# set), and defines take_screenshot FILE, in the format the file's name ends with (the pictures
# looked at over and over are uncompressed PPM). It may define layout_applied, true once the
# compositor shows every change of layout it has made, and window_origin, which prints where
# the compositor has the top left corner of the clock's surface, in logical pixels. Lengths called logical are the
# compositor's.

nested_support=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=xsession.sh
source "$nested_support/xsession.sh"
# shellcheck source=desktops.sh
source "$nested_support/desktops.sh"

# Runs xdotool on the Xvfb that holds the compositor.
host_xdotool() {
    DISPLAY=$host_display xdotool "$@"
}

# Starts an Xvfb of the given size in device pixels, the size of the compositor's output, so
# that xdotool's coordinates are the output's. Sets host_display. Usage: start_host_xvfb W H
start_host_xvfb() {
    run_tag=$tag
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$work/$tag-display" \
        2>"$work/$tag-xvfb.log" &
    run_pids+=($!)
    wait_until 100 test -s "$work/$tag-display" || fail "Xvfb did not start"
    host_display=":$(cat "$work/$tag-display")"
}

# Ends the processes of one run, newest first, and keeps its logs only if it failed.
stop_run() {
    local index pid
    for ((index = ${#run_pids[@]} - 1; index >= 0; index--)); do
        pid=${run_pids[index]}
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    run_pids=()
    rm -rf "${work:?}/$run_tag"-*
}

# Makes the test's folder, which the compositor's user may pass through, and ends whatever runs
# when the test ends.
start_nested_work() {
    start_work
    chmod 711 "$work"
    run_pids=()
    trap 'stop_run; stop_desktop' EXIT
}

# Shows the end of the clock's protocol dump, then fails with every log of the run.
fail_nested() {
    [ -s "${log:-}" ] && { echo "--- last lines of $(basename "$log")"; tail -n 40 "$log"; } >&2
    fail "$tag: $*"
}

# The arithmetic below is the shell's, on whole thousandths of a pixel or of a scale: it runs
# for every click and every look at the screen, where starting awk each time would cost seconds.
# Prints a decimal number (such as 1.5) in thousandths. Usage: milli NUMBER
milli() {
    local whole=${1%%.*} fraction=000
    [[ $1 != *.* ]] || fraction=${1#*.}000
    echo $((whole * 1000 + 10#${fraction:0:3}))
}

# Rounds thousandths of a logical pixel to device pixels. Usage: device_of_milli MILLI
device_of_milli() {
    echo $((($1 * out_milli + 500000) / 1000000))
}

# Rounds a compositor length to device pixels, at the run's output scale. Usage: device LOGICAL
device() {
    out_milli=$(milli "$out_scale")
    device_of_milli "$(milli "$1")"
}

# Starts the clock as a desktop session starts it, without QT_QPA_PLATFORM, with any further
# variables given, and its protocol dump in $log; waits for its first frame. Sets app_pid,
# log and surface (the id of its top-level wl_surface). Usage: launch_native [VAR=VALUE...]
# shellcheck disable=SC2034 # app_pid is ended by stop_desktop and waited for by wait_for_exit
launch_native() {
    log=$work/$tag-protocol.txt
    # The pointer waits in a corner of the desktop, where it has clicked once: mutter passes
    # on no pointer's moves before the pointer has pressed a button. A test whose output is
    # not at the top left of its Xvfb sets output_origin, that corner in device pixels.
    # shellcheck disable=SC2086 # two coordinates
    host_xdotool mousemove ${output_origin:-0 0} click 1
    : >"$log"
    env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$@" "$program" >>"$log" 2>&1 &
    app_pid=$!
    # libwayland writes an object as wl_surface@13 up to 1.22, as wl_surface#13 from 1.23 on.
    wait_until 100 grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$log" ||
        fail_nested "no native window"
    surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#]\([0-9]*\)).*/\1/p' \
        "$log" | head -n 1)
    [ -n "$surface" ] || fail_nested "the clock made no xdg-shell window"
}

# Fails if the clock opened an X11 window on the compositor's Xwayland (DISPLAY) too.
check_no_x11_window() {
    ! xdotool search --name '^Tirvalend$' >/dev/null 2>&1 ||
        fail_nested "the clock opened an X11 window on Xwayland ($DISPLAY)"
}

# Prints the size, in logical pixels, of the last buffer the clock attached to its window: the
# buffer's pixels over its buffer scale, or the viewport's size where Qt draws at a fractional
# scale through one.
surface_size() {
    awk -v s="$surface" '
        function numbers(text, after, parts) {
            sub(after, "", text)
            split(text, parts, /[^0-9.]+/)
            return parts[1] " " parts[2] " " parts[3] " " parts[4]
        }
        /create_buffer\(new id wl_buffer/ {
            split(numbers($0, ".*new id wl_buffer[@#]"), n, " "); size[n[1]] = n[3] " " n[4]
        }
        /get_viewport\(new id wp_viewport/ && $0 ~ "wl_surface[@#]" s "\\)" {
            split(numbers($0, ".*new id wp_viewport[@#]"), n, " "); viewport = n[1]
        }
        viewport != "" && $0 ~ "wp_viewport[@#]" viewport "\\.set_destination\\(" {
            split(numbers($0, ".*set_destination\\("), n, " "); destination = n[1] " " n[2]
        }
        $0 ~ "wl_surface[@#]" s "\\.set_buffer_scale\\(" {
            split(numbers($0, ".*set_buffer_scale\\("), n, " "); scale = n[1]
        }
        $0 ~ "wl_surface[@#]" s "\\.attach\\(wl_buffer" {
            split(numbers($0, ".*attach\\(wl_buffer[@#]"), n, " "); attached = size[n[1]]
        }
        END {
            if (destination != "") { print destination; exit }
            split(attached, a, " ")
            print a[1] / (scale ? scale : 1), a[2] / (scale ? scale : 1)
        }' "$log"
}

pointer_events() {
    grep -c -E 'wl_pointer[@#][0-9]+\.(enter|motion)\(' "$log" || true
}

more_pointer_events() {
    [ "$(pointer_events)" -gt "$1" ]
}

# The surface-local position of the clock's latest pointer event, in logical pixels.
last_pointer_position() {
    grep -E 'wl_pointer[@#][0-9]+\.(enter|motion)\(' "$log" | tail -n 1 |
        sed 's/.*(\(.*\)).*/\1/' | awk -F', ' '{print $(NF - 1), $NF}'
}

# Finds where the compositor shows the clock's surface and sets sx sy (its top left corner), sw
# sh (its size, from its buffer), cx cy cw ch (the client area, inside the strip and the frame),
# all in logical pixels. A compositor that says where it put the surface (kwin's scripting) is
# asked, through the test's window_origin, which prints the corner; otherwise the pointer finds
# it (pointer_origin). sway's tree gives its container's place only: where the surface sits
# inside depends on its version. refine_origin then checks the place against a screenshot.
locate_window() {
    read -r sw sh < <(surface_size)
    out_milli=$(milli "$out_scale") qt_milli=$(milli "$qt_scale")
    if declare -F window_origin >/dev/null; then
        read -r sx sy < <(window_origin) && [ -n "$sy" ] || return 1
    else
        pointer_origin
    fi
    read -r cx cy cw ch < <(awk -v x="$sx" -v y="$sy" -v q="$qt_scale" -v w="$sw" -v h="$sh" \
        -v m="$strip_margins" 'BEGIN {
            split(m, margin, " ")
            print x + margin[1] * q, y + margin[2] * q,
                w - (margin[1] + margin[3]) * q, h - (margin[2] + margin[4]) * q
        }')
    located_cx_milli=$(milli "$cx") located_cy_milli=$(milli "$cy")
    cx_milli=$located_cx_milli cy_milli=$located_cy_milli
}

# Sets sx sy from where the clock hears the pointer: the pointer is moved over the output, a
# few places from the middle out, until the clock hears of it at a position of its own. That
# places the surface roughly: compositors differ in where in a pixel they put the pointer (and
# mutter places a window on half logical pixels at 200 %); refine_origin then finds the exact
# place.
pointer_origin() {
    local point x y before lx ly
    # Each search starts a pixel away from the last one's, so that the first move is a move.
    probe_shift=$((1 - ${probe_shift:-0}))
    for point in "401 301" "301 201" "501 401" "201 151" "601 451" "401 151" "401 451" \
        "201 451" "601 151"; do
        read -r x y <<<"$point"
        x=$((x + probe_shift)) y=$((y + probe_shift))
        before=$(pointer_events)
        host_xdotool mousemove "$(device "$x")" "$(device "$y")"
        wait_until 10 more_pointer_events "$before" || continue
        read -r lx ly < <(last_pointer_position)
        read -r sx sy < <(awk -v x="$x" -v y="$y" -v lx="$lx" -v ly="$ly" -v s="$out_scale" \
            'BEGIN {printf "%.3f %.3f\n", int(x * s + 0.5) / s - lx, int(y * s + 0.5) / s - ly}')
        return 0
    done
    fail_nested "the pointer never met the clock's window on the output"
}

# Device pixels of a position in the client area (Qt's pixels), across and down, and of a
# length there. Usage: client_x X, client_y Y, client_length LENGTH
client_x() {
    device_of_milli $((cx_milli + $1 * qt_milli))
}
client_y() {
    device_of_milli $((cy_milli + $1 * qt_milli))
}
client_length() {
    device_of_milli $(($1 * qt_milli))
}

# The colour, as r,g,b, of the point of a screenshot at a position of the client area.
# Usage: client_pixel PICTURE X Y
client_pixel() {
    picture pixel "$1" "$(client_x "$2")" "$(client_y "$3")"
}

# Moves the host's pointer to a point of the output, in device pixels, and clicks there once
# the clock has heard of the move: mutter passes a move on only at its next frame, and a click
# sent before would land where the pointer was. Usage: click_device X Y
click_device() {
    local before
    before=$(pointer_events)
    host_xdotool mousemove "$1" "$2"
    wait_until 50 more_pointer_events "$before" ||
        fail_nested "the clock never heard of the pointer moving to $1,$2"
    host_xdotool click 1
}

# Moves the host's pointer to the middle of a button, by its name, and waits for the clock to
# hear of it.
point_at_button() {
    local x y w h before
    read -r x y w h <<<"${place[$1]}"
    before=$(pointer_events)
    host_xdotool mousemove "$(client_x $((x + w / 2)))" "$(client_y $((y + h / 2)))"
    wait_until 50 more_pointer_events "$before" ||
        fail_nested "the clock never heard of the pointer moving onto $1"
}

# Clicks a button, by its name, and waits until a region of the client area shows something
# other than it did with the pointer already over the button. Where the compositor's pictures
# show its pointer (pointer_in_pictures set) and the button is in the region, the region is
# first seen with the pointer in it, so that the pointer's arrival is not taken for the
# click's effect. Usage: click_changes BUTTON WHAT LEFT TOP WIDTH HEIGHT
click_changes() {
    local button=$1 what=$2 before x y w h
    shift 2
    read -r x y w h <<<"${place[$button]}"
    before=$(region_sum_now "$@")
    point_at_button "$button"
    if [ -n "${pointer_in_pictures:-}" ] && (($1 <= x + w / 2 && x + w / 2 < $1 + $3 &&
        $2 <= y + h / 2 && y + h / 2 < $2 + $4)); then
        wait_until 30 region_changed "$before" "$@" ||
            fail_nested "the pointer never showed over $button"
    fi
    before=$(region_sum_now "$@")
    host_xdotool click 1
    wait_until 30 region_changed "$before" "$@" || fail_nested "$what"
}

# Moves the client area, as it was located, to where a screenshot shows the left dial's
# black outline and white face begin, searched for within 12 device pixels across and down:
# mutter 43's nested pointer at 200 % is a few pixels away from the host's.
# Usage: refine_origin PICTURE
refine_origin() {
    local x y w h across down
    read -r x y w h <<<"${place[left_dial]}"
    cx_milli=$located_cx_milli cy_milli=$located_cy_milli
    across=$(picture dark-to-light "$1" 25 1 $(($(client_x "$x") - 12)) "$(client_y $((y + h / 2)))")
    down=$(picture dark-to-light "$1" 1 25 "$(client_x $((x + w / 4)))" $(($(client_y "$y") - 12)))
    [ -n "$across" ] && [ -n "$down" ] || return 1
    cx_milli=$((cx_milli + (across - 12) * 1000000 / out_milli))
    cy_milli=$((cy_milli + (down - 12) * 1000000 / out_milli))
}

# Finds the window and a screenshot in which it shows where it was found, taken while the
# compositor asked the window nothing new and its surface kept its size: a look across a change
# is taken again. Usage: located_and_shown PICTURE
located_and_shown() {
    local configures
    configures=$(configure_count)
    locate_window && shows_clock "$1" &&
        [ "$(configure_count)" = "$configures" ] && [ "$(surface_size)" = "$sw $sh" ]
}

# True once the window's client area, as last located, is the clock's: Qt rounds the window's
# size at a fractional Qt scale to whole logical pixels.
client_area_right() {
    [ "$(awk -v w="$cw" -v h="$ch" -v q="$qt_scale" \
        'BEGIN {printf "%dx%d", w / q + 0.5, h / q + 0.5}')" = "$(tr ' ' x <<<"$client_size")" ]
}

# The window seen as above, at the clock's size. A size asked for by the compositor may show
# for a frame before the clock gives its own back (Qt 6.8 takes sway's resize for a frame),
# so a wrong size fails only once it stays. Usage: shown_at_its_size PICTURE
shown_at_its_size() {
    located_and_shown "$1" && client_area_right
}

# True once a screenshot shows the white of the left dial where the client area should have it,
# and its dark outline just left of it: the window is painted, and where it was located.
shows_clock() {
    local x y w h
    read -r x y w h <<<"${place[left_dial]}"
    take_screenshot "$1" && refine_origin "$1" &&
        [ "$(client_pixel "$1" $((x + w / 2)) $((y + h - 10)))" = 255,255,255 ] &&
        outline_left_of "$1" "$x" $((y + h / 2))
}

# True when the pixel of the dial's outline, left of the client position X, is dark at row Y.
# At a fractional scale the one-pixel outline covers a device pixel and a half: where X - 1
# rounds onto its blended half (Qt 6.8 draws the 2x picture scaled down), the dark one is the
# device pixel left of it. Usage: outline_left_of PICTURE X Y
outline_left_of() {
    local at row
    at=$(client_x $(($2 - 1))) row=$(client_y "$3")
    dark "$(picture pixel "$1" "$at" "$row")" || dark "$(picture pixel "$1" $((at - 1)) "$row")"
}

# True for a colour r,g,b of which no part is above 64: black, or nearly so where the
# compositor scales a picture down to a fractional scale and blends its edges.
dark() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$b" ] && [ "$r" -le 64 ] && [ "$g" -le 64 ] && [ "$b" -le 64 ]
}

# Checks the clock's window as the compositor shows it: its client area of the clock's size, its
# title strip with one control, right of the caption, ending near the strip's right end. Takes
# a screenshot into FILE. Sets close_x close_y, the middle of that control in device pixels.
# Usage: check_window FILE
check_window() {
    local shot=$1 width controls first last left top right bottom margin
    # A compositor may go on showing the window, and taking the pointer to it, where it was
    # before its last change of layout (sway, until the window commits or a timeout ends):
    # where the test can tell, it looks for the window only once the layout is applied.
    if declare -F layout_applied >/dev/null; then
        wait_until 50 layout_applied || fail_nested "the compositor never applied its new layout"
    fi
    # mutter may still move a window it has just shown: then the search starts again.
    wait_until 20 shown_at_its_size "$work/$tag-look.ppm" || {
        convert "$work/$tag-look.ppm" "$shot"
        client_area_right ||
            fail_nested "the client area is ${cw}x$ch logical pixels at a Qt scale of $qt_scale"
        fail_nested "no clock where its window is (surface at $sx,$sy, ${sw}x$sh), see $shot"
    }
    convert "$work/$tag-look.ppm" "$shot"
    read -r width _ <<<"$client_size"
    # Right of the caption, in the strip inside the frame: its controls. The band stops a
    # device pixel short of the frame, which a fractional scale blends into the column before.
    left=$(client_x "$((width * 2 / 3))")
    right=$(($(client_x "$width") - 2))
    read -r _ margin _ <<<"$strip_margins"
    top=$(($(device_of_milli $((cy_milli - (margin - 1) * qt_milli))) + 1))
    bottom=$(($(client_y 0) - 1))
    mapfile -t controls < <(picture controls "$shot" $((right - left)) $((bottom - top)) "$left" "$top")
    [ ${#controls[@]} = 1 ] ||
        fail_nested "the title strip holds ${#controls[@]} controls right of its caption, at" \
            "device columns ${controls[*]:-none}"
    read -r first last <<<"${controls[0]}"
    [ $((right - last)) -le "$(client_length 12)" ] ||
        fail_nested "its one control ends $((right - last)) pixels before the strip's end"
    close_x=$(((first + last) / 2))
    close_y=$(((top + bottom) / 2))
    strip_seen="one control, device columns $first-$last, $((right - last)) px before the strip's end"
}

# Measures "Detener" in a screenshot as the weston test does; prints the figures. Sets sharp
# when its median stroke edge is at most one device pixel and its ink is black.
measure_stop_label() {
    local bx by bw bh median darkest edges share
    read -r bx by bw bh <<<"${place[$stop_button]}"
    read -r median darkest edges share < <(picture sharpness "$1" \
        "$(client_length $((bw - bw / 5)))" "$(client_length $((bh - 2 * (bh / 5))))" \
        "$(client_x $((bx + bw / 10)))" "$(client_y $((by + bh / 5)))")
    sharpness="median stroke edge $median device pixels ($share % of $edges edges at most 1), darkest grey $darkest"
    sharp=
    [ "$median" -le 1 ] && [ "$darkest" -le 40 ] && sharp=yes
    return 0
}

# True once a region of the client area shows something other than it did.
# Usage: region_changed SUM LEFT TOP WIDTH HEIGHT
region_changed() {
    [ "$(region_sum_now "${@:2}")" != "$1" ]
}

# The checksum of what a region of the client area shows now. A compositor's test may define
# take_region_screenshot FILE WIDTH HEIGHT LEFT TOP to take that region only, which is quicker.
# Usage: region_sum_now LEFT TOP WIDTH HEIGHT
region_sum_now() {
    local region
    region=("$(client_length "$3")" "$(client_length "$4")" "$(client_x "$1")" "$(client_y "$2")")
    if declare -F take_region_screenshot >/dev/null; then
        take_region_screenshot "$work/$tag-now.rgb" "${region[@]}" && md5sum <"$work/$tag-now.rgb"
    else
        take_screenshot "$work/$tag-now.ppm" && picture digest "$work/$tag-now.ppm" "${region[@]}"
    fi
}

# A click on every button where it is drawn does what the button does: the left "Cambio" starts
# the right clock, the right "Cambio" the left one, and "Detener" takes the focus and stops it.
check_buttons() {
    local left right stop still
    read -ra left <<<"${place[left_fields]}"
    read -ra right <<<"${place[right_fields]}"
    read -ra stop <<<"${place[$stop_button]}"
    click_changes "$left_switch" "a click on the left \"Cambio\" started no clock" "${right[@]}"
    click_changes "$right_switch" "a click on the right \"Cambio\" started no clock" "${left[@]}"
    click_changes "$stop_button" "a click on \"Detener\" did not reach it" "${stop[@]}"
    # The left clock, which was running, then stays as it is past its next tick.
    still=$(region_sum_now "${left[@]}")
    ! changes_within 1500 "$still" "${left[@]}" ||
        fail_nested "the left clock went on after a click on \"Detener\""
}

# True if a region of the client area shows something other than it did within a number of
# milliseconds. Usage: changes_within MILLISECONDS SUM LEFT TOP WIDTH HEIGHT
changes_within() {
    local end=$(($(date +%s%3N) + $1))
    while [ "$(date +%s%3N)" -lt "$end" ]; do
        region_changed "${@:2}" && return 0
    done
    return 1
}

# Clicks the strip's one control and expects the clock to end with status 0.
close_by_box() {
    click_device "$close_x" "$close_y"
    wait_for_exit fail_nested
    [ "$app_status" = 0 ] || fail_nested "the clock ended with status $app_status"
}

# The latest size that the compositor asked the window for, and the number of states with it.
last_configure() {
    grep -E 'xdg_toplevel[@#][0-9]+\.configure\(' "$log" | tail -n 1 |
        sed 's/.*configure(\([0-9]*\), \([0-9]*\), array\[\([0-9]*\)\]).*/\1x\2 \3/'
}

configure_count() {
    grep -c -E 'xdg_toplevel[@#][0-9]+\.configure\(' "$log" || true
}

more_configures() {
    [ "$(configure_count)" -gt "$1" ]
}

# The checks every run starts with, once the clock is up: native (no X11 window beside it), its
# client area and strip, "Detener" sharp at a whole output scale, and every button taking its
# click. Keeps the surface's size and the states the compositor gave it, for after_request.
# Prints what it saw. Usage: check_native_run COMPOSITOR
check_native_run() {
    check_no_x11_window
    check_window "$shots/tirvalend-$1-$out_scale.png"
    initial_size=$(surface_size | tr ' ' x)
    initial_states=$(last_configure | cut -d' ' -f2)
    echo "scale $out_scale: native (Xwayland on $DISPLAY unused); surface ${sw}x$sh logical," \
        "client area ${cw}x$ch logical from device pixel $(client_x 0),$(client_y 0); strip:" \
        "$strip_seen"
    measure_stop_label "$shots/tirvalend-$1-$out_scale.png"
    echo "scale $out_scale: \"Detener\": $sharpness"
    [[ $out_scale == *.* ]] || [ -n "$sharp" ] || fail_nested "\"Detener\" is blurred: $sharpness"
    check_buttons
    echo "scale $out_scale: a click on each of the three buttons did what it does"
}

# Moves the pointer within the window and waits for the clock to hear of it: the compositor
# handles its input in order, so it has then handled every key and click before.
sync_pointer() {
    local before
    before=$(pointer_events)
    pointer_nudge=$((${pointer_nudge:-0} % 2 + 1))
    host_xdotool mousemove "$(client_x $((20 + pointer_nudge)))" "$(client_y 20)"
    wait_until 50 more_pointer_events "$before" ||
        fail_nested "the clock heard nothing of the pointer moving over it"
}

# True once the clock has answered the compositor's latest configure, that configure gives the
# window the states it had at first, and the window's last frame has its first size: any state
# it was given has been handed back.
settled() {
    configure_answered &&
        { [ -n "${any_states:-}" ] || [ "$(last_configure | cut -d' ' -f2)" = "$initial_states" ]; } &&
        [ "$(surface_size | tr ' ' x)" = "$initial_size" ] && geometry_settled
}

# True once the clock has acknowledged the latest configure of its window (Qt may answer only
# the last of several). Before that, the frame the test sees is one from before the request,
# and the clock may yet take the size asked for.
configure_answered() {
    awk 'function serial(text) { sub(/.*configure\(/, "", text); sub(/\).*/, "", text); return text }
        /xdg_surface[@#][0-9]+\.configure\(/ { asked = serial($0) }
        /xdg_surface[@#][0-9]+\.ack_configure\(/ { acked = serial($0) }
        END { exit !(asked != "" && acked == asked) }' "$log"
}

# True when the clock has committed its window since it last acknowledged a configure: the
# compositor applies what it asked for (a place, a layout) only at that commit.
configure_committed() {
    awk -v s="$surface" '
        /xdg_surface[@#][0-9]+\.ack_configure\(/ { committed = 0 }
        $0 ~ "wl_surface[@#]" s "\\.commit\\(" { committed = 1 }
        END { exit !committed }' "$log"
}

# The window geometry the clock gave last is its surface's size. Qt 6.8 on sway may first
# acknowledge a size asked for with that size as its geometry and its surface's, and give its
# own size back a frame later; the compositor shows the larger window until then.
geometry_settled() {
    local geometry
    geometry=$(grep -E 'set_window_geometry\(' "$log" | tail -n 1 |
        sed 's/.*set_window_geometry([0-9-]*, [0-9-]*, \([0-9]*\), \([0-9]*\)).*/\1x\2/')
    [ -z "$geometry" ] || [ "$geometry" = "$initial_size" ]
}

# After a request: waits until the window is settled, and checks that its strip and size are
# as they were; prints what the compositor asked for since COUNT configures, and what it shows.
# With any_states set, the compositor may keep the states it gave (sway's tiling, which no
# window can refuse); otherwise it must have taken them back.
# Usage: after_request NAME COMPOSITOR CONFIGURES_BEFORE
# Prints, from the clock's protocol log, the longest time in milliseconds from a configure of
# the compositor's to the first commit of the window's surface after an acknowledgement of it
# or of a later one (xdg-shell lets a client acknowledge only the latest of several), and the
# number of configures not answered so yet; the first SKIP configures (those before a request)
# are left out. Usage: slowest_answer [SKIP]
slowest_answer() {
    awk -v s="$surface" -v skip="${1:-0}" '
        function stamp(text) { sub(/^\[ */, "", text); sub(/\].*/, "", text); return text + 0 }
        function serial(text) { sub(/.*configure\(/, "", text); sub(/\).*/, "", text); return text + 0 }
        /xdg_surface[@#][0-9]+\.configure\(/ { if (++seen > skip) asked[serial($0)] = stamp($0); next }
        /xdg_surface[@#][0-9]+\.ack_configure\(/ {
            for (n in asked) if (n + 0 <= serial($0)) { acked[n] = asked[n]; delete asked[n] }
            next
        }
        $0 ~ "wl_surface[@#]" s "\\.commit\\(" {
            for (n in acked) { if (stamp($0) - acked[n] > slowest) slowest = stamp($0) - acked[n]; delete acked[n] }
        }
        END { unanswered = 0; for (n in asked) unanswered++; for (n in acked) unanswered++
              printf "%d %d\n", slowest + 0.5, unanswered }' "$log"
}

after_request() {
    local asked
    # The answer is committed at once, without the pointer or anything else that would make the
    # clock paint: no compositor is left waiting for the clock.
    wait_until 50 configure_answered || fail_nested "after $1 the clock acknowledged no configure"
    wait_until 30 configure_committed ||
        fail_nested "after $1 the clock acknowledged the compositor's configure and committed" \
            "no frame after it"
    wait_until 50 settled ||
        fail_nested "after $1 the compositor's last configure is $(last_configure), the window" \
            "$(surface_size | tr ' ' x), not $initial_size with states of $initial_states bytes"
    check_window "$shots/tirvalend-$2-$out_scale-$1.png"
    asked=$(grep -E 'xdg_toplevel[@#][0-9]+\.configure\(' "$log" | tail -n +$(($3 + 1)) |
        sed 's/.*configure(\([0-9]*\), \([0-9]*\), array\[\([0-9]*\)\]).*/\1x\2 (states: \3 bytes)/' |
        sort -u | paste -sd ';' -)
    echo "scale $out_scale: $1: asked ${asked:-nothing}; the window is ${sw}x$sh, client area" \
        "${cw}x$ch; strip: $strip_seen"
}

# In the same compositor at an output scale of 1, the clock with QT_SCALE_FACTOR=1.5: its
# client area, its strip, and its buttons and close box taking their clicks where they are
# drawn. Usage: qt_scaled_run COMPOSITOR
qt_scaled_run() {
    qt_scale=1.5 tag=$run_tag-qt1.5
    launch_native QT_SCALE_FACTOR=1.5
    check_window "$shots/tirvalend-$1-qt1.5.png"
    check_buttons
    close_by_box
    echo "QT_SCALE_FACTOR=1.5: surface ${sw}x$sh, client area ${cw}x$ch logical; strip:" \
        "$strip_seen; each button took its click; the close box ended the clock with status 0"
}
