#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Judges a screenshot as an eye would, for the tests that run the clock in a real session.

Regions are given in the picture's own (device) pixels as WIDTH HEIGHT LEFT TOP; a region
that runs past the picture's edge is cut to the picture, as a crop by hand would be.

Usage: picture.py pixel PICTURE X Y
       picture.py digest|dark-to-light|controls|sharpness PICTURE WIDTH HEIGHT LEFT TOP
       picture.py colour-digest PICTURE RED GREEN BLUE
"""

import hashlib
import sys

from PIL import Image


def crop(path, mode, width, height, left, top):
    with Image.open(path) as picture:
        right = min(max(left + width, 0), picture.width)
        bottom = min(max(top + height, 0), picture.height)
        left, top = min(max(left, 0), right), min(max(top, 0), bottom)
        return picture.convert(mode).crop((left, top, right, bottom))


# numpy is imported by the measures that need it only: the pixel and digest measures run in
# the tests' wait loops, where its import would double their time.
def grey(path, *region):
    import numpy

    return numpy.asarray(crop(path, "L", *region), dtype=numpy.int32)


def pixel(path, x, y):
    """The colour of one pixel as r,g,b; nothing where the picture has no such pixel."""
    region = crop(path, "RGB", 1, 1, x, y)
    if region.width and region.height:
        print("%d,%d,%d" % region.getpixel((0, 0)))


def digest(path, *region):
    """A checksum of what a region shows: equal for equal pixels."""
    print(hashlib.md5(crop(path, "RGB", *region).tobytes()).hexdigest())


def colour_digest(path, *colour):
    """A checksum of where the whole picture shows a colour, within 4 % in each channel: equal
    while what is drawn in that colour stays as it is, whatever else changes."""
    import numpy

    with Image.open(path) as picture:
        pixels = numpy.asarray(picture.convert("RGB"), dtype=numpy.int32)
    near = (abs(pixels - numpy.array(colour)) <= 10).all(axis=2)
    print(hashlib.md5(numpy.packbits(near).tobytes() + bytes(str(near.shape), "ascii")).hexdigest())


def dark_to_light(path, *region):
    """Where, along a row or column, the first light pixel after a dark one lies, past any
    grey between, where a fractional scale blends the edge; counted from its start."""
    line = grey(path, *region).ravel()
    dark = False
    for at in range(1, len(line)):
        dark = dark or line[at - 1] < 128
        if dark and line[at] >= 250:
            print(at)
            return


def controls(path, width, height, left, top):
    """The controls a band of a title bar holds, one a line as their first and last column:
    runs of columns that differ, in some row, from the band's colour at its left end in that
    row by more than 16 grey levels, which a gradient across the bar does not reach."""
    band = grey(path, width, height, left, top)
    if band.size == 0:
        return
    marked = list((abs(band - band[:, :1]) > 16).any(axis=0)) + [False]
    first = None
    for x, on in enumerate(marked):
        if on and first is None:
            first = x
        elif not on and first is not None:
            print(left + first, left + x - 1)
            first = None


def ramp_end(row, x, sign):
    end = x
    while end < len(row) - 1 and (row[end + 1] - row[end]) * sign > 0:
        end += 1
    return end


def sharpness(path, *region):
    """How sharply the text in a region is drawn. Along every row, each monotonic ramp of grey
    levels that spans at least half the region's contrast is an edge of a stroke; its width is
    the number of pixels on it strictly between 10 % and 90 % of the way from one end to the
    other. A sharp rendering has edges of about one pixel; a picture drawn at half the scale and
    stretched has two to four. Prints the median edge width, the darkest grey level, the number
    of edges and the share of them at most one pixel wide (in percent)."""
    levels = grey(path, *region)
    if levels.size == 0:
        print(0, 255, 0, 0)
        return
    low, high = int(levels.min()), int(levels.max())
    widths = []
    for row in levels.tolist():
        x = 0
        while x < len(row) - 1:
            step = row[x + 1] - row[x]
            if step == 0:
                x += 1
                continue
            sign = 1 if step > 0 else -1
            end = ramp_end(row, x, sign)
            start, finish = row[x], row[end]
            if (finish - start) * sign * 2 >= high - low:
                rise = finish - start
                lower, upper = sorted((start + 0.1 * rise, start + 0.9 * rise))
                widths.append(sum(1 for v in row[x : end + 1] if lower < v < upper))
            x = end
    widths.sort()
    median = widths[(len(widths) - 1) // 2] if widths else 0
    narrow = sum(1 for w in widths if w <= 1) * 100 // len(widths) if widths else 0
    print(median, low, len(widths), narrow)


MEASURES = {
    "pixel": (pixel, 2),
    "digest": (digest, 4),
    "colour-digest": (colour_digest, 3),
    "dark-to-light": (dark_to_light, 4),
    "controls": (controls, 4),
    "sharpness": (sharpness, 4),
}


def main(argv):
    if len(argv) < 3 or argv[1] not in MEASURES or len(argv) != 3 + MEASURES[argv[1]][1]:
        sys.exit(__doc__)
    try:
        numbers = [int(number) for number in argv[3:]]
    except ValueError:
        sys.exit(__doc__)
    MEASURES[argv[1]][0](argv[2], *numbers)


if __name__ == "__main__":
    main(sys.argv)
