#!/usr/bin/python3
"""Puts pictures side by side on a labelled contact sheet, to be looked at."""

import argparse
import fnmatch
import sys

sys.dont_write_bytecode = True

from PIL import Image, ImageDraw, ImageFont

import fonts
import pictures
from products import in_parallel
from sources import ContentError, read_json

WIDTH, GAP, LABEL_HEIGHT = 1600, 10, 16
PAPER, CELL, LABEL = "#17154F", "#252A6B", "#C9DAFA"
SYMBOL_SIZE = (110, 110)


def is_chosen(picture, patterns):
    source = picture.source.relative_to(pictures.ART)
    names = [picture.name, source.parts[0], source.name, source.with_suffix("").as_posix(), source.as_posix()]
    return not patterns or any(fnmatch.filter(names, pattern) for pattern in patterns)


def shared_symbols(patterns):
    library = pictures.shared_library()
    for name, definition in library.definitions.items():
        wanted = not patterns or any(
            fnmatch.fnmatch(name, p) or f"/{p}.svg" in definition.where for p in patterns
        )
        if wanted and definition.text.startswith(f'<g id="{name}"'):
            body = f'<use href="#{name}" color="#35E0F5"/>'
            symbol = pictures.Picture(name, SYMBOL_SIZE, body, definition.where, scale=0.6)
            symbol.document = library.document(body, symbol.view_box(), symbol.size, symbol.where)
            yield symbol


def contact_sheet(chosen, zoom, largest):
    font = ImageFont.truetype(str(fonts.font_file(read_json(fonts.TABLE)["outline"]["Roboto-Regular"])), 12)
    cells, x, y, bottom = [], GAP, GAP, GAP
    images = in_parallel(pictures.Picture.image, chosen)
    for picture, image in sorted(zip(chosen, images), key=lambda pair: pair[1].height // 64):
        factor = min(zoom, largest / max(image.size))
        image = image.resize([max(1, round(side * factor)) for side in image.size], Image.LANCZOS)
        label = picture.name.rpartition("/")[2]
        width = max(image.width, round(font.getlength(label)))
        if x + width + GAP > WIDTH:
            x, y = GAP, bottom
        cells.append((image, label, x, y))
        x += width + GAP
        bottom = max(bottom, y + LABEL_HEIGHT + image.height + GAP)

    sheet = Image.new("RGBA", (WIDTH, bottom), PAPER)
    draw = ImageDraw.Draw(sheet)
    for image, label, x, y in cells:
        draw.text((x, y), label, LABEL, font)
        draw.rectangle((x, y + LABEL_HEIGHT, x + image.width - 1, y + LABEL_HEIGHT + image.height - 1), CELL)
        sheet.alpha_composite(image, (x, y + LABEL_HEIGHT))
    return sheet.convert("RGB")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument(
        "patterns", nargs="*", help="art folders, sheets (skin/buttons) or picture names, with * and ?"
    )
    parser.add_argument("-o", "--out", required=True, help="the PNG file to write")
    parser.add_argument("--zoom", type=float, default=1)
    parser.add_argument("--largest", type=int, default=780, help="larger pictures are shrunk to this side")
    parser.add_argument("--symbols", action="store_true", help="show the shared symbols instead of pictures")
    options = parser.parse_args()
    try:
        if options.symbols:
            chosen = list(shared_symbols(options.patterns))
        else:
            chosen = [picture for picture in pictures.find_pictures() if is_chosen(picture, options.patterns)]
        if not chosen:
            sys.exit("no picture matches")
        contact_sheet(chosen, options.zoom, options.largest).save(options.out)
    except ContentError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
