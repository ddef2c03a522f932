#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The screenshot measures the real-session tests judge by, on small pictures drawn here:
a wrong measure would pass a broken window or fail a sound one on every desktop at once."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402


def measured(*argv):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        picture.main(["picture.py", *argv])
    return out.getvalue().split("\n")[:-1]


class Measures(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def saved(self, image, name="shot.png", **options):
        path = os.path.join(self.folder.name, name)
        image.save(path, **options)
        return path

    def title_bar(self, boxes):
        """A grey gradient bar 200x20 with dark boxes drawn on it at the columns given."""
        bar = Image.new("RGB", (200, 20))
        for x in range(200):
            ImageDraw.Draw(bar).line([(x, 0), (x, 19)], fill=(100 + x // 20,) * 3)
        for first, last in boxes:
            ImageDraw.Draw(bar).rectangle([first, 5, last, 14], fill=(20, 20, 20))
        return bar

    def test_controls(self):
        cases = {
            "none-on-a-gradient": ([], []),
            "one-close-box": ([(170, 185)], ["170 185"]),
            "three-boxes": ([(120, 130), (140, 150), (170, 185)], ["120 130", "140 150", "170 185"]),
            "box-at-the-band-end": ([(190, 199)], ["190 199"]),
        }
        for name, (boxes, expected) in cases.items():
            with self.subTest(name):
                path = self.saved(self.title_bar(boxes))
                self.assertEqual(measured("controls", path, "200", "20", "0", "0"), expected)

    def test_controls_are_told_in_the_screenshot_columns(self):
        path = self.saved(self.title_bar([(170, 185)]))
        self.assertEqual(measured("controls", path, "100", "20", "100", "0"), ["170 185"])

    def test_sharpness(self):
        # Strokes of a text, drawn without a font (fonts differ from one Pillow to the next):
        # upright bars and a slanted one, black on white.
        text = Image.new("L", (120, 40), 255)
        for left in range(10, 100, 12):
            ImageDraw.Draw(text).rectangle([left, 10, left + 3, 30], fill=0)
        ImageDraw.Draw(text).polygon([(100, 30), (104, 30), (114, 10), (110, 10)], fill=0)
        sharp = text.resize((240, 80), Image.NEAREST)
        blurred = text.resize((240, 80), Image.BILINEAR).filter(ImageFilter.GaussianBlur(1.5))
        cases = {"drawn-at-scale": (sharp, True), "stretched-and-blurred": (blurred, False)}
        for name, (image, is_sharp) in cases.items():
            with self.subTest(name):
                path = self.saved(image)
                median, darkest, edges, share = map(
                    int, measured("sharpness", path, "240", "80", "0", "0")[0].split())
                self.assertGreater(edges, 20)
                self.assertEqual(median <= 1, is_sharp, f"median edge {median}, {share} % narrow")
                if is_sharp:
                    self.assertEqual(darkest, 0)

    def test_dark_to_light(self):
        cases = {
            # outline, then face: the face starts after the outline
            "outline-then-face": ([90, 0, 0, 255, 255], ["3"]),
            "blended-edge": ([90, 0, 140, 252, 255], ["3"]),
            "light-before-any-dark": ([255, 0, 255], ["2"]),
            "no-dark": ([200, 255, 255], []),
            "never-light": ([0, 0, 200], []),
        }
        for name, (row, expected) in cases.items():
            with self.subTest(name):
                image = Image.new("L", (len(row), 1))
                image.putdata(row)
                path = self.saved(image)
                self.assertEqual(measured("dark-to-light", path, str(len(row)), "1", "0", "0"), expected)

    def test_pixel_and_regions_past_the_edge(self):
        image = Image.new("RGB", (4, 3), (1, 2, 3))
        image.putpixel((3, 2), (250, 128, 0))
        path = self.saved(image)
        cases = {
            "inside": (["pixel", path, "3", "2"], ["250,128,0"]),
            "left-of-it": (["pixel", path, "-1", "0"], []),
            "below-it": (["pixel", path, "0", "3"], []),
            "region-outside": (["controls", path, "5", "5", "10", "10"], []),
            "empty-region-sharpness": (["sharpness", path, "5", "5", "10", "10"], ["0 255 0 0"]),
        }
        for name, (argv, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(measured(*argv), expected)

    def test_digests(self):
        base = Image.new("RGB", (10, 10), (128, 128, 255))
        changed = base.copy()
        changed.putpixel((9, 9), (0, 0, 0))
        elsewhere = base.copy()
        elsewhere.putpixel((0, 0), (1, 1, 1))
        paths = {name: self.saved(image, name + ".png")
                 for name, image in [("base", base), ("changed", changed), ("elsewhere", elsewhere)]}
        region = ["5", "5", "5", "5"]
        same = measured("digest", paths["base"], *region)
        self.assertEqual(measured("digest", self.saved(base, "again.ppm"), *region), same)
        self.assertNotEqual(measured("digest", paths["changed"], *region), same)
        self.assertEqual(measured("digest", paths["elsewhere"], *region), same)
        colour = ["128", "128", "255"]
        shown = measured("colour-digest", paths["base"], *colour)
        self.assertNotEqual(measured("colour-digest", paths["changed"], *colour), shown)

    def test_sixteen_bit_pictures(self):
        # What import writes unless told 8 bits: the colours must read the same.
        path = self.saved(Image.new("RGB", (2, 2), (10, 20, 30)), "deep.ppm")
        with open(path, "rb") as eight:
            header, pixels = eight.read().split(b"255\n", 1)
        with open(path, "wb") as sixteen:
            sixteen.write(header + b"65535\n" + bytes(b for v in pixels for b in (v, v)))
        self.assertEqual(measured("pixel", path, "1", "1"), ["10,20,30"])

    def test_in_process_on_an_image_or_a_file(self):
        # What the Python tests call: the same measures, on a screenshot held in memory.
        image = Image.new("RGB", (4, 3), (1, 2, 3))
        image.putpixel((3, 2), (250, 128, 0))
        path = self.saved(image)
        self.assertEqual(picture.pixel(image, 3, 2), (250, 128, 0))
        self.assertIsNone(picture.pixel(image, 4, 0))
        self.assertEqual(picture.digest(image, 4, 3, 0, 0), picture.digest(path, 4, 3, 0, 0))
        self.assertEqual(picture.colour_count(image), 2)
        bar = self.title_bar([(170, 185)])
        self.assertEqual(picture.controls(bar, 200, 20, 0, 0), [(170, 185)])
        self.assertEqual(picture.sharpness(image, 5, 5, 10, 10), (0, 255, 0, 0))

    def test_wrong_use_is_told(self):
        path = self.saved(Image.new("RGB", (2, 2)))
        for argv in (["pixel", path], ["nonsense", path, "0", "0"], ["pixel", path, "a", "0"], []):
            with self.subTest(" ".join(argv) or "nothing"):
                with self.assertRaises(SystemExit):
                    measured(*argv)


if __name__ == "__main__":
    unittest.main()
