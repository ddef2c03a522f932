#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine, as a user without administrator rights runs it: silently (/S) it
# puts the program, its uninstaller and its licences in the user's programs folder, a Start
# menu entry and an entry in the installed apps; the installed program starts and ends with
# status 0; the uninstaller, silently too, leaves none of them behind. Wine comes as
# tools/windows.sh sets it up; its log is printed when the test fails.
# Usage: wine_installer.sh SETUP WINDOWFACTS
set -euo pipefail
setup=$1 facts_program=$2
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/wine.sh"

start_wine_display

# A folder Windows names by a variable, as this machine's path.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirvalend'
installed=$(windows_folder LOCALAPPDATA)/Programs/Tirvalend
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Tirvalend.lnk"

wine "$setup" /S >"$work/wine.log" 2>&1 || fail "the installer failed"
wineserver -w
for file in tirvalend.exe uninstall.exe COPYING.txt; do
    [ -f "$installed/$file" ] || fail "no $file in $installed"
done
echo "installed: $(cd "$installed" && find . -type f | sort | tr '\n' ' ')"
[ -f "$shortcut" ] || fail "no Start menu entry $shortcut"
wine reg query "$uninstall_key" /v UninstallString >"$work/key.txt" 2>>"$work/wine.log" ||
    fail "no entry in the installed apps"
tr -d '\r' <"$work/key.txt" | grep -q 'uninstall.exe' || fail "the entry names no uninstaller"

# The installed program starts, shows its window and ends on Alt+F4 with status 0.
wine "$installed/tirvalend.exe" >>"$work/wine.log" 2>&1 &
wine "$facts_program" "$wine_desktop" 60 >"$work/facts.txt" 2>"$work/windowfacts.log" &
facts_pid=$!
shown() { grep -q '^client_size' "$work/facts.txt"; }
wait_until 600 shown || fail "the installed program showed no window"
wait_until 100 find_wine_desktop || fail "no Wine desktop window"
xdotool mousemove --window "$desktop" 5 5 key --delay 50 alt+F4
wait "$facts_pid" || fail "the installed program did not end on Alt+F4"
facts_pid=
grep -q '^exit_status 0' "$work/facts.txt" || fail "the installed program did not end with 0"
wineserver -w

# The uninstaller copies itself out of the folder and runs from there; Wine's server ends
# once every program of the prefix has.
wine "$installed/uninstall.exe" /S >>"$work/wine.log" 2>&1 || fail "the uninstaller failed"
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the installed apps' entry is left"
echo "PASS: installed per user with a Start menu entry and an uninstall entry; the installed" \
    "program ran and ended with status 0; uninstalled without a trace"
