# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rectangles on a screen or in a window, for the real-session tests."""

import collections
import math


class Rect(collections.namedtuple("Rect", "left top width height")):
    """A rectangle in pixels, fractional where a scale places it between device pixels."""

    __slots__ = ()

    def moved(self, across, down):
        return self._replace(left=self.left + across, top=self.top + down)

    def scaled(self, factor):
        return Rect(*(length * factor for length in self))

    def device(self):
        """The device pixels it covers most of: each edge rounded to the nearest pixel line."""
        left, top = round_half_up(self.left), round_half_up(self.top)
        right = round_half_up(self.left + self.width)
        bottom = round_half_up(self.top + self.height)
        return Rect(left, top, right - left, bottom - top)

    def middle(self):
        """Its middle, in whole pixels for a rectangle of whole pixels."""
        if all(isinstance(length, int) for length in self):
            return self.left + self.width // 2, self.top + self.height // 2
        return self.left + self.width / 2, self.top + self.height / 2

    def size_text(self):
        return f"{self.width}x{self.height}"

    def region(self):
        """The rectangle as picture.py's measures take a region: width, height, left, top."""
        return self.width, self.height, self.left, self.top


def round_half_up(length):
    return math.floor(length + 0.5)
