#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Judges a screenshot as an eye would, for the tests that run the clock in a real session.

Each measure takes a picture, as a PIL image or the path of a file, and returns what it found;
the Python tests call them in-process, the shell tests through this file's command line, which
prints the same. Regions are given in the picture's own (device) pixels as WIDTH HEIGHT LEFT
TOP; a region that runs past the picture's edge is cut to the picture, as a crop by hand would be.

Usage: picture.py pixel PICTURE X Y
       picture.py digest|dark-to-light|controls|sharpness PICTURE WIDTH HEIGHT LEFT TOP
       picture.py colour-digest PICTURE RED GREEN BLUE
"""

import collections
import hashlib
import sys

from PIL import Image

Sharpness = collections.namedtuple("Sharpness", "median darkest edges narrow")


def converted(picture, mode):
    """The picture in a colour mode, read from its file when given a path."""
    if isinstance(picture, Image.Image):
        return picture.convert(mode)
    with Image.open(picture) as opened:
        return opened.convert(mode)


def crop(picture, mode, width, height, left, top):
    image = converted(picture, mode)
    right = min(max(left + width, 0), image.width)
    bottom = min(max(top + height, 0), image.height)
    left, top = min(max(left, 0), right), min(max(top, 0), bottom)
    return image.crop((left, top, right, bottom))


# numpy is imported by the measures that need it only: the pixel and digest measures run in
# the shell tests' wait loops, where its import would double their time.
def grey(picture, *region):
    import numpy

    return numpy.asarray(crop(picture, "L", *region), dtype=numpy.int32)


def pixel(picture, x, y):
    """The colour of one pixel as (r, g, b); None where the picture has no such pixel."""
    region = crop(picture, "RGB", 1, 1, x, y)
    if region.width and region.height:
        return region.getpixel((0, 0))
    return None


def digest(picture, *region):
    """A checksum of what a region shows: equal for equal pixels."""
    return hashlib.md5(crop(picture, "RGB", *region).tobytes()).hexdigest()


def colour_digest(picture, *colour):
    """A checksum of where the whole picture shows a colour, within 4 % in each channel: equal
    while what is drawn in that colour stays as it is, whatever else changes."""
    import numpy

    pixels = numpy.asarray(converted(picture, "RGB"), dtype=numpy.int32)
    near = (abs(pixels - numpy.array(colour)) <= 10).all(axis=2)
    return hashlib.md5(numpy.packbits(near).tobytes() + bytes(str(near.shape), "ascii")).hexdigest()


def colour_count(picture):
    """How many colours the picture shows: a window not yet painted shows one."""
    image = converted(picture, "RGB")
    return len(image.getcolors(image.width * image.height) or [])


def dark_to_light(picture, *region):
    """Where, along a row or column, the first light pixel after a dark one lies, past any
    grey between, where a fractional scale blends the edge; counted from its start. None where
    there is none."""
    line = grey(picture, *region).ravel()
    dark = False
    for at in range(1, len(line)):
        dark = dark or line[at - 1] < 128
        if dark and line[at] >= 250:
            return at
    return None


def controls(picture, width, height, left, top):
    """The controls a band of a title bar holds, as (first, last) columns of the picture: runs
    of columns that differ, in some row, from the band's colour at its left end in that row by
    more than 16 grey levels, which a gradient across the bar does not reach."""
    band = grey(picture, width, height, left, top)
    if band.size == 0:
        return []
    marked = list((abs(band - band[:, :1]) > 16).any(axis=0)) + [False]
    found, first = [], None
    for x, on in enumerate(marked):
        if on and first is None:
            first = x
        elif not on and first is not None:
            found.append((left + first, left + x - 1))
            first = None
    return found


def ramp_end(row, x, sign):
    end = x
    while end < len(row) - 1 and (row[end + 1] - row[end]) * sign > 0:
        end += 1
    return end


def edge_widths(row, contrast):
    """The widths of the edges along a row: of each monotonic ramp spanning at least half the
    contrast, the pixels strictly between 10 % and 90 % of the way from one end to the other."""
    widths, x = [], 0
    while x < len(row) - 1:
        step = row[x + 1] - row[x]
        if step == 0:
            x += 1
            continue
        sign = 1 if step > 0 else -1
        end = ramp_end(row, x, sign)
        start, finish = row[x], row[end]
        if (finish - start) * sign * 2 >= contrast:
            rise = finish - start
            lower, upper = sorted((start + 0.1 * rise, start + 0.9 * rise))
            widths.append(sum(1 for v in row[x : end + 1] if lower < v < upper))
        x = end
    return widths


def sharpness(picture, *region):
    """How sharply the text in a region is drawn. Along every row, each monotonic ramp of grey
    levels that spans at least half the region's contrast is an edge of a stroke (edge_widths).
    A sharp rendering has edges of about one pixel; a picture drawn at half the scale and
    stretched has two to four. Gives the median edge width, the darkest grey level, the number
    of edges and the share of them at most one pixel wide (in percent)."""
    levels = grey(picture, *region)
    if levels.size == 0:
        return Sharpness(0, 255, 0, 0)
    low, high = int(levels.min()), int(levels.max())
    widths = sorted(w for row in levels.tolist() for w in edge_widths(row, high - low))
    median = widths[(len(widths) - 1) // 2] if widths else 0
    narrow = sum(1 for w in widths if w <= 1) * 100 // len(widths) if widths else 0
    return Sharpness(median, low, len(widths), narrow)


def lines_of_colour(found):
    return ["%d,%d,%d" % found] if found else []


def lines_of_value(found):
    return [] if found is None else [str(found)]


def lines_of_controls(found):
    return ["%d %d" % control for control in found]


def lines_of_sharpness(found):
    return [" ".join(str(figure) for figure in found)]


# What the command line offers: each measure, its count of numbers and how it prints.
MEASURES = {
    "pixel": (pixel, 2, lines_of_colour),
    "digest": (digest, 4, lines_of_value),
    "colour-digest": (colour_digest, 3, lines_of_value),
    "dark-to-light": (dark_to_light, 4, lines_of_value),
    "controls": (controls, 4, lines_of_controls),
    "sharpness": (sharpness, 4, lines_of_sharpness),
}


def main(argv):
    if len(argv) < 3 or argv[1] not in MEASURES or len(argv) != 3 + MEASURES[argv[1]][1]:
        sys.exit(__doc__)
    try:
        numbers = [int(number) for number in argv[3:]]
    except ValueError:
        sys.exit(__doc__)
    measure, _, lines = MEASURES[argv[1]]
    for line in lines(measure(argv[2], *numbers)):
        print(line)


if __name__ == "__main__":
    main(sys.argv)
