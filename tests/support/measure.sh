# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that judge a screenshot as an eye would: a pixel's colour, whether a
# region changed, how many controls a title bar holds, whether text is drawn sharp. The
# measuring is picture.py's; regions are in the screenshot's own (device) pixels.

picture_measures="$(dirname "${BASH_SOURCE[0]}")/picture.py"

# Usage: picture MEASURE PICTURE ARGUMENTS..., as picture.py's own usage says: pixel,
# digest, colour-digest, dark-to-light, controls or sharpness.
picture() {
    /usr/bin/python3 "$picture_measures" "$@"
}
