# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that judge a screenshot as an eye would: how many controls a title bar
# holds, and whether text is drawn sharp. Regions are in the screenshot's own (device) pixels.

# Prints a region of a picture as grey levels: its width and height on the first line, then
# one pixel a line, row by row. Usage: grey_pixels PICTURE WIDTH HEIGHT LEFT TOP
grey_pixels() {
    convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -depth 8 -compress none pgm:- |
        awk 'NR == 2 {print $1, $2} NR > 3 {for (i = 1; i <= NF; i++) print $i}'
}

# Prints the controls that a band of a title bar holds, one a line as their first and last
# column: runs of columns that differ, in some row, from the band's colour at its left end in
# that row (by more than 16 grey levels, which a gradient across the bar does not reach).
# Usage: band_controls PICTURE WIDTH HEIGHT LEFT TOP
band_controls() {
    grey_pixels "$@" | awk -v left="$4" '
        NR == 1 {w = $1; h = $2; next}
        {v[NR - 2] = $1}
        END {
            for (x = 0; x < w; x++) {
                marked = 0
                for (y = 0; y < h && !marked; y++) {
                    d = v[y * w + x] - v[y * w]
                    marked = d > 16 || d < -16
                }
                if (marked && !inrun) first = x
                if (!marked && inrun) print left + first, left + x - 1
                inrun = marked
            }
            if (inrun) print left + first, left + w - 1
        }'
}

# Measures how sharply the text in a region is drawn. Along every row, each monotonic ramp of
# grey levels that spans at least half the region's contrast is an edge of a stroke; its width
# is the number of pixels on it strictly between 10 % and 90 % of the way from one end to the
# other. A sharp rendering has edges of about one pixel; a picture drawn at half the scale and
# stretched has two to four. Prints the median edge width, the darkest grey level, the number
# of edges and the share of them at most one pixel wide (in percent).
# Usage: text_sharpness PICTURE WIDTH HEIGHT LEFT TOP
text_sharpness() {
    grey_pixels "$@" | awk '
        NR == 1 {w = $1; h = $2; next}
        {v[NR - 2] = $1}
        END {
            lo = 255; hi = 0
            for (i = 0; i < w * h; i++) {
                if (v[i] < lo) lo = v[i]
                if (v[i] > hi) hi = v[i]
            }
            for (y = 0; y < h; y++) {
                x = 0
                while (x < w - 1) {
                    d = v[y * w + x + 1] - v[y * w + x]
                    if (d == 0) { x++; continue }
                    s = d > 0 ? 1 : -1
                    e = x
                    while (e < w - 1 && (v[y * w + e + 1] - v[y * w + e]) * s > 0) e++
                    from = v[y * w + x]; to = v[y * w + e]
                    if ((to - from) * s * 2 >= hi - lo) {
                        a = from + 0.1 * (to - from); b = from + 0.9 * (to - from); width = 0
                        for (k = x; k <= e; k++)
                            if ((v[y * w + k] - a) * s > 0 && (b - v[y * w + k]) * s > 0) width++
                        count[width]++; edges++
                    }
                    x = e
                }
            }
            for (k = 0; k <= w; k++) {
                seen += count[k]
                if (seen * 2 >= edges) { median = k; break }
            }
            printf "%d %d %d %d\n", median, lo, edges, edges ? (count[0] + count[1]) * 100 / edges : 0
        }'
}
