# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, after ../support/xsession.sh, by the tests under Wine: an X server of their own,
# where Wine opens its virtual desktop.

# Wine's server of an earlier test, with the virtual desktop it keeps, would serve this test's
# programs on that test's X server, gone by now: it is ended, and waited for, before and after.
end_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# The name of the virtual desktop every window of the prefix opens on, where Wine draws the
# frames as Windows does (explorer /desktop=... now and then left the window out of it).
wine_desktop=Default

# Starts Xvfb on a free display; it, Wine's programs and windowfacts (facts_pid) end with the
# calling script. Every window of the prefix opens in Wine's virtual desktop there.
start_wine_display() {
    end_wine
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$wine_desktop" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$wine_desktop" /d 800x600 /f \
        >/dev/null 2>&1
    wineserver -w
    work=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    # shellcheck disable=SC2154 # facts_pid is the sourcing test's
    trap 'kill ${facts_pid:-} $xvfb_pid 2>/dev/null; end_wine; rm -rf "$work"' EXIT
    wait_until 100 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Finds Wine's virtual desktop among X's windows, once X shows it: sets desktop. The clock's
# window can be up inside it before X has mapped it.
find_wine_desktop() {
    desktop=$(xdotool search --onlyvisible --name 'Wine desktop' 2>/dev/null | head -n 1)
    [ -n "$desktop" ]
}
