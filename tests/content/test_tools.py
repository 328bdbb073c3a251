"""The build's own rules: merging, what is made again, and where faults are reported."""

import io
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import numpy as np
from PIL import Image

import inventory  # puts the tools on the path

import atlas
import band
import pictures
import products
import score
import svg
import tables
from sources import ContentError


class Tools(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.enterContext(mock.patch.object(products, "CACHE", self.root / "cache"))

    def folder(self, files):
        folder = Path(tempfile.mkdtemp(dir=self.root))
        for name, text in files.items():
            (folder / name).write_text(text)
        return folder

    def read_art(self, folder):
        return pictures.read_folder(folder, svg.Library())

    def test_configuration_is_merged_in_depth(self):
        folder = self.folder(
            {"a.json": '{"list": [1], "deep": {"a": 1}}', "b.py": 'CONFIG = {"list": [2], "deep": {"b": 2}}'}
        )
        self.assertEqual(tables.load_config(folder), {"list": [1, 2], "deep": {"a": 1, "b": 2}})

    def test_faults_name_their_place(self):
        entry = '{"_artikuls": [{"_id": 7}]}'
        cases = [
            (
                tables.load_strings,
                {"a.json": '{"K": "a"}', "b.json": '{\n"K": "b"}'},
                r"b.json:2: .* at .*a.json:1",
            ),
            (tables.load_strings, {"a.json": '{"K": "a",\n}'}, r"a.json:2: "),
            (
                tables.load_config,
                {"a.json": '{"d": {"k": 1}}', "b.json": '{"d":\n{"k": 2}}'},
                r'b.json:2: .*"d.k".*a.json',
            ),
            (tables.load_config, {"a.json": entry, "b.json": entry}, r"b.json .*_id 7.*a.json"),
            (
                self.read_art,
                {"a.svg": '<svg>\n<picture name="p" size="4"><use href="#no"/></picture></svg>'},
                r"a.svg:2: .*#no",
            ),
            (
                self.read_art,
                {"a.svg": '<svg><picture name="/big_crate.png" size="4"/></svg>'},
                r'a.svg:1: .*"_cr"',
            ),
            (self.read_art, {"a.py": "def pictures():\n    yield 1 / 0"}, r"a.py:2: .*ZeroDivision"),
        ]
        for load, files, message in cases:
            with self.subTest(message), self.assertRaisesRegex(ContentError, message):
                load(self.folder(files))

    def test_a_picture_depends_only_on_the_symbols_that_it_shows(self):
        def keys(colour):
            sheet = f"""<svg><defs><g id="a"><use href="#inner"/></g><circle id="inner" r="2" fill="{colour}"/><g id="b"/></defs>
                <picture name="{{n}}" size="4"><each n="a"/><each n="b"/><use href="#{{n}}"/></picture></svg>"""
            return [picture.product().key for picture in self.read_art(self.folder({"a.svg": sheet}))]

        self.assertEqual([red == blue for red, blue in zip(keys("red"), keys("blue"))], [False, True])

    def test_only_changes_are_made_and_leftovers_go(self):
        made, out = [], self.root / "out"

        def product(path, key):
            return products.Product(path, "", key, lambda: made.append(key) or key.encode())

        products.install([product("a", "k1"), product("b", "k2")], out)
        products.install([product("a", "k3")], out)
        products.install([product("a", "k1")], out)
        self.assertEqual(sorted(made), ["k1", "k2", "k3"])
        self.assertEqual((out / "a").read_text(), "k1")
        self.assertFalse((out / "b").exists())

    def test_regions_keep_their_pixels_and_repeat_their_edges(self):
        images = [Image.new("RGBA", (5 + 7 * n % 40, 3 + 11 * n % 30), (n, 0, 0, 128)) for n in range(60)]
        corners, size = atlas.lay_out([image.size for image in images])
        page = Image.open(io.BytesIO(atlas.compose(images, corners, size)))
        for n, (image, (x, y)) in enumerate(zip(images, corners)):
            around = page.crop((x - 1, y - 1, x + image.width + 1, y + image.height + 1))
            self.assertEqual(set(around.getdata()), {(n, 0, 0, 128)})

    def test_a_loop_sounds_the_same_as_its_repetition(self):
        section = ("Am F", score.Figure(voice=band.bell, pattern="0...2.......3--.", echo=1))
        once, twice = score.Track(120, section).render(), score.Track(120, section, section).render()
        np.testing.assert_allclose(np.tile(once, 2), twice, atol=1e-6)
