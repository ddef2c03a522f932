#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a fresh system would get it: its control fields, the files it places,
# that it depends on every library the program loads, and that the program it places starts
# from its menu entry, shows the clock and closes with status 0, also in a session whose PATH
# lacks /usr/games.
# Usage: deb_check.sh PACKAGE_DIR VERSION APP_ID ICON_SIZES PRINTLAYOUT SCREENSHOT_DIR
set -euo pipefail
package_dir=$1 version=$2 app_id=$3 icon_sizes=$4 shots=$6
source "$(dirname "$0")/../support/xsession.sh"
load_layout "$5"
start_x_session

arch=$(dpkg --print-architecture)
deb=$package_dir/tirvalend_${version}_${arch}.deb
[ -f "$deb" ] || fail "no package $deb"

field() {
    dpkg-deb -f "$deb" "$1"
}

echo "== control fields"
[ "$(field Package)" = tirvalend ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
name_and_address='^[^<]+ [<][^@]+@[^>]+[>]$'
[[ "$(field Maintainer)" =~ $name_and_address ]] || fail "maintainer '$(field Maintainer)'"
depends=$(field Depends)
echo "Depends: $depends"

# Package names only, one a line, without versions or alternatives' bars.
depended_on() {
    tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | grep -v '^$'
}

for font in fonts-comic-neue fonts-linuxlibertine; do
    depended_on | grep -qx "$font" || fail "no dependency on $font, the window's fonts"
done
depended_on | grep -qx qt6-wayland || fail "no dependency on qt6-wayland, Qt's Wayland plugin"
# The program uses Qt's public interface alone: any Qt 6 release of its major line runs it, so
# no dependency pins one, and a Debian revision of Qt never holds it back.
! grep -E -o '[a-z0-9.+-]*qt6[a-z0-9.+-]* \(= [^)]*\)' <<<"$depends" ||
    fail "the package pins Qt to one release (above)"
echo "Qt: no release pinned"

echo "== files placed"
expected=(
    ./usr/games/tirvalend
    "./usr/share/applications/$app_id.desktop"
    "./usr/share/metainfo/$app_id.metainfo.xml"
    ./usr/share/man/man6/tirvalend.6.gz
    ./usr/share/doc/tirvalend/copyright
    ./usr/share/doc/tirvalend/changelog.gz
)
for size in $icon_sizes; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
placed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$placed" = "$wanted" ] ||
    fail "placed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$placed") || true)"

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/tirvalend
[ -x "$program" ] || fail "the program is not executable"

echo "== every library the program links comes from a package it depends on"
for library in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib {print $3}')
    [ -n "$path" ] || fail "$library is not found on this system"
    owner=
    # With /lib merged into /usr/lib, the loader's path and dpkg's may differ in the prefix.
    for candidate in "$path" "/usr${path#/usr}" "${path#/usr}"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null) && break
    done
    [ -n "$owner" ] || fail "no package owns $path"
    owner=${owner%%:*}
    depended_on | grep -qx "$owner" || fail "$library comes from $owner, which is not depended on"
    echo "$library: $owner"
done

echo "== the desktop entry, the icons and the AppStream data agree"
entry=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
key() {
    sed -n "s/^$1=//p" "$entry"
}
[ "$(key Icon)" = "$app_id" ] || fail "the entry's icon is '$(key Icon)', not $app_id"
xml() {
    sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo" | head -n 1
}
[ "$(xml id)" = "$app_id" ] || fail "the AppStream id is '$(xml id)'"
[ "$(xml launchable)" = "$app_id.desktop" ] || fail "the AppStream launchable is '$(xml launchable)'"
release=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the newest AppStream release is $release, not $version"
for size in $icon_sizes; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
# Qt hands this name to Wayland as the window's app id; without it no launcher finds the entry.
# strings may take the two bytes before a UTF-16 string for one more character: the name ends
# the line.
strings -el "$program" | grep -q "${app_id//./\\.}\$" || fail "the program does not name $app_id"

# The program a launcher starts for the entry: its Exec= command as given when it is a path,
# else the first of that name in the directories of the PATH given; all within the package.
read -ra exec_words <<<"$(key Exec)"
resolve_exec() {
    local command=${exec_words[0]} dir
    if [[ "$command" == */* ]]; then
        echo "$root$command"
        return
    fi
    IFS=: read -ra dirs <<<"$1"
    for dir in "${dirs[@]}"; do
        [ -x "$root$dir/$command" ] && echo "$root$dir/$command" && return
    done
    return 1
}
# Starts the clock from the menu entry in a session with the PATH given.
launch_from_entry() {
    local path=$1 started
    echo "== started from the menu entry (Exec=${exec_words[*]}) with PATH=$path"
    started=$(resolve_exec "$path") || fail "Exec=${exec_words[*]}: not found with PATH=$path"
    [ "$started" = "$program" ] || fail "Exec=${exec_words[*]} is not the program placed"
    PATH=$path launch_clock "$started" "${exec_words[@]:1}"
    [ "$(readlink "/proc/$app_pid/exe")" = "$program" ] || fail "another tirvalend was started"
}

# Debian's PATH for a login shell, then the one many graphical sessions start programs with.
launch_from_entry /usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
read -r _ _ width height < <(window_geometry)
[ "$width $height" = "$client_size" ] || fail "client area is ${width}x${height}, not $client_size"
wm_class=$(xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
[ "$wm_class" = "$(key StartupWMClass)" ] ||
    fail "window class $wm_class, the entry says $(key StartupWMClass)"
# A picture of the window alone, for the AppStream data once the project has a public home.
import -window "$window" "$shots/tirvalend-start.png"
close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"

launch_from_entry /usr/local/bin:/usr/bin:/bin
close_clock
[ "$app_status" = 0 ] || fail "the clock ended with status $app_status"
echo "PASS: package fields, files, dependencies and menu entry; the clock ran and closed,"
echo "also started from a session whose PATH lacks /usr/games"
