#!/usr/bin/env python3
"""The picture checks on pictures made here: a one-colour frame is blank, a panel whose text
box holds no glyphs fails, and the same box with glyph-like strokes passes."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

WIDTH, HEIGHT = 320, 180  # a quarter of the reference size in each direction
PANEL = (40, 30, 40)
TEXT_BOX = [400, 300, 400, 80]  # reference units, from the lower left


def write_png(path, pixel):
    """An RGB PNG whose pixel (x, y), y from the top, is pixel(x, y)."""
    raw = b"".join(b"\0" + bytes(v for x in range(WIDTH) for v in pixel(x, y))
                   for y in range(HEIGHT))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def scene(x, y):
    """A sky and a sea behind a flat panel in the middle."""
    if 60 <= x < 260 and 40 <= y < 140:
        return PANEL
    return (90 + y % 64, 140, 200 - x % 50) if y < 90 else (20, 60 + x % 40, 120 + y % 30)


def in_text_box(x, y):
    sx, sy = WIDTH / 1280.0, HEIGHT / 720.0
    return (TEXT_BOX[0] * sx <= x < (TEXT_BOX[0] + TEXT_BOX[2]) * sx and
            HEIGHT - (TEXT_BOX[1] + TEXT_BOX[3]) * sy <= y < HEIGHT - TEXT_BOX[1] * sy)


def with_strokes(x, y):
    if in_text_box(x, y) and (x % 7 < 2 or y % 9 == 0):
        return (250, 250, 250)
    return scene(x, y)


STATE = {"ui": {"widgets": [
    {"path": "UIMain/TaskPlane/UITask/Panel", "rect": [240, 160, 800, 400]},
    {"path": "UIMain/TaskPlane/UITask/Panel/Title", "rect": TEXT_BOX, "text": "任务"},
    {"path": "UIMain/TaskPlane/UITask/Panel/List", "rect": [240, 160, 400, 100]},
    {"path": "UIMain/TaskPlane/UITask/Panel/List/Row", "rect": [600, 170, 100, 40],
     "text": "滚出"},
    {"path": "UIMain/Hud/AreaName", "rect": [440, 668, 400, 44], "text": "无尽之海"},
]}}


class PictureCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def check(self, pixel):
        path = os.path.join(self.folder.name, "picture.png")
        write_png(path, pixel)
        return pictures.check(path, STATE)

    def test_cases(self):
        cases = [
            ("one colour", lambda x, y: (0, 0, 0), ["blank"]),
            ("a panel with no glyphs in its text box", scene, ["no glyphs drawn for '任务'"]),
            ("a panel with strokes in its text box", with_strokes, []),
        ]
        for name, pixel, wanted in cases:
            with self.subTest(name):
                problems = self.check(pixel)
                self.assertEqual(len(problems), len(wanted), problems)
                for problem, start in zip(problems, wanted):
                    self.assertTrue(problem.startswith(start), problem)

    def test_only_unclipped_texts_of_an_open_panel_are_looked_for(self):
        texts = [w["text"] for w in pictures.panel_texts(STATE)]
        self.assertEqual(texts, ["任务"], "not the row scrolled out of its list, nor the HUD")
        hud_only = {"ui": {"widgets": STATE["ui"]["widgets"][4:]}}
        self.assertEqual(pictures.panel_texts(hud_only), [])

    def test_a_dialog_drawn_over_the_panel_hides_its_texts(self):
        title = STATE["ui"]["widgets"][1]
        cases = [
            ("an opaque box of another plane over it", "UIMain/ItemSplit/Box", "#FFFFFFFF", []),
            ("a see-through veil of another plane", "UIMain/ItemSplit", "#00000080", ["任务"]),
            ("an opaque box of its own panel", "UIMain/TaskPlane/UITask/Panel/Icon", "#FFFFFFFF",
             ["任务"]),
        ]
        for name, path, colour, wanted in cases:
            with self.subTest(name):
                box = {"path": path, "rect": [500, 320, 100, 100], "sprite": "ui_panel",
                       "colour": colour}
                state = {"ui": {"widgets": STATE["ui"]["widgets"][:2] + [box]}}
                self.assertEqual([w["text"] for w in pictures.panel_texts(state)], wanted)
                self.assertTrue(pictures.overlap(title["rect"], box["rect"]))


if __name__ == "__main__":
    unittest.main()
