"""Copies the outline fonts from the system's packages and draws the bitmap font."""

import functools
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

import atlas
from products import Product, digest, tool_digest
from sources import CONTENT, ContentError, place, read_json

SYSTEM_FONTS = Path("/usr/share/fonts")
TABLE = CONTENT / "fonts.json"
# Glyphs are drawn this much larger and scaled down, which keeps their true shapes free of hinting.
OVERSAMPLING = 2
UNASSIGNED = "\uffff"


def font_file(name):
    path = SYSTEM_FONTS / name
    if not path.exists():
        raise ContentError(place(TABLE), f"{path} is missing: install the packages of tools/packages.txt")
    return path


@dataclass
class Glyph:
    character: str
    image: Image.Image
    offset: tuple
    advance: int


class BitmapFont:
    def __init__(self, name, recipe):
        self.name, self.density = name, recipe["density"]
        self.size = recipe["size"] * self.density
        self.width = recipe["width"]  # of the face's own: captions have little room
        self.borrowed = recipe["borrowed"]  # characters that the face has, but draws badly
        # As in BMFont, the size is that of a whole line, and so the em is smaller.
        line = self.size * OVERSAMPLING
        em = line * line // sum(ImageFont.truetype(str(font_file(recipe["file"])), line).getmetrics())
        self.face, self.fallback = (
            ImageFont.truetype(str(font_file(recipe[key])), em) for key in ("file", "fallback")
        )
        ascent, descent = self.face.getmetrics()
        self.base = round(ascent / OVERSAMPLING)
        self.line_height = round((ascent + descent) / OVERSAMPLING)
        characters = [
            chr(code) for first, last in recipe["ranges"] for code in range(ord(first), ord(last) + 1)
        ]
        self.glyphs = [self._draw(character) for character in characters + list(recipe["extra"])]
        self.corners, self.page_size = atlas.lay_out([glyph.image.size for glyph in self.glyphs])

    def _across(self, drawn_length):
        return round(drawn_length * self.width / OVERSAMPLING)

    def _draw(self, character):
        missing = not character.isspace() and bytes(self.face.getmask(character)) == bytes(
            self.face.getmask(UNASSIGNED)
        )
        face = self.fallback if missing or character in self.borrowed else self.face
        cell, pen = 3 * self.size, (self.size, 2 * self.size)
        large = Image.new("L", (cell * OVERSAMPLING,) * 2)
        ImageDraw.Draw(large).text([OVERSAMPLING * at for at in pen], character, 255, face, anchor="ls")
        alpha = large.resize((round(cell * self.width), cell), Image.BOX)
        pen = (round(pen[0] * self.width), pen[1])
        ink = alpha.getbbox()
        # A clear margin gives the edges room to fade when the text is scaled.
        box = (ink[0] - 1, ink[1] - 1, ink[2] + 1, ink[3] + 1) if ink else (*pen, *pen)
        image = Image.new("RGBA", (box[2] - box[0], box[3] - box[1]), "white")
        image.putalpha(alpha.crop(box))
        offset = (box[0] - pen[0], box[1] - pen[1] + self.base)
        return Glyph(character, image, offset, self._across(face.getlength(character)))

    def _kernings(self):
        letters = [g.character for g in self.glyphs if g.character.isascii() or "А" <= g.character <= "я"]
        widths = {letter: self.face.getlength(letter) for letter in letters}
        for first in letters:
            for second in letters:
                pair = self.face.getlength(first + second, features=["-liga"])
                if amount := self._across(pair - widths[first] - widths[second]):
                    yield f'<kerning first="{ord(first)}" second="{ord(second)}" amount="{amount}"/>'

    def page(self):
        return atlas.compose([glyph.image for glyph in self.glyphs], self.corners, self.page_size)

    def description(self):
        chars = [
            f'<char id="{ord(glyph.character)}" x="{x}" y="{y}" width="{glyph.image.width}" '
            f'height="{glyph.image.height}" xoffset="{glyph.offset[0]}" yoffset="{glyph.offset[1]}" '
            f'xadvance="{glyph.advance}" page="0"/>'
            for glyph, (x, y) in zip(self.glyphs, self.corners)
        ]
        kernings = list(self._kernings())
        width, height = self.page_size
        lines = [
            "<font>",
            f'<info face="{self.name}" size="{self.size // self.density}" smooth="1"/>',
            f'<common lineHeight="{self.line_height}" base="{self.base}" density="{self.density}" '
            f'scaleW="{width}" scaleH="{height}" pages="1"/>',
            f'<pages><page id="0" file="{self.name}_0.png"/></pages>',
            f'<chars count="{len(chars)}">',
            *chars,
            "</chars>",
            f'<kernings count="{len(kernings)}">',
            *kernings,
            "</kernings>",
            "</font>\n",
        ]
        return "\n".join(lines).encode()


def bitmap_products(name, recipe):
    key = digest(tool_digest("fonts", "atlas"), name, recipe, font_file(recipe["file"]).read_bytes())
    font = functools.partial(BitmapFont, name, recipe)
    yield Product(f"embedded/{name}_0.png", place(TABLE), digest(key, "page"), lambda: font().page())
    yield Product(
        f"embedded/{name}_fnt.xml", place(TABLE), digest(key, "description"), lambda: font().description()
    )


def products():
    table = read_json(TABLE)
    for name, file in table["outline"].items():
        yield Product.of_bytes(f"embedded/fonts/{name}.ttf", place(TABLE), font_file(file).read_bytes())
    for name, recipe in table["bitmap"].items():
        yield from bitmap_products(name, recipe)
