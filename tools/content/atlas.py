"""Packs small pictures into one texture with an XML description."""

import io
from xml.sax.saxutils import quoteattr

from PIL import Image

from products import Product, digest, in_parallel, tool_digest
from sources import ContentError

LARGEST_SIDE = 4096
# Filtering reads one pixel past a region's edge; there it must find the edge again, not a neighbour.
BORDER = 1


def pack(sizes, width):
    """Puts boxes on shelves, tallest first. Returns their corners and the height used."""
    corners, shelves, height = [None] * len(sizes), [], 0
    for index in sorted(range(len(sizes)), key=lambda index: (-sizes[index][1], -sizes[index][0])):
        box_width, box_height = (side + 2 * BORDER for side in sizes[index])
        shelf = next((shelf for shelf in shelves if shelf[0] + box_width <= width), None)
        if not shelf:
            shelf = [0, height]
            shelves.append(shelf)
            height += box_height
        corners[index] = (shelf[0] + BORDER, shelf[1] + BORDER)
        shelf[0] += box_width
    return corners, max(height, 1)


def lay_out(sizes):
    """Returns the corners of the boxes and the size of the narrowest page that is no taller than it is wide."""
    width = 64
    while True:
        corners, height = pack(sizes, width)
        if height <= width and all(size[0] + 2 * BORDER <= width for size in sizes):
            return corners, (width, height)
        width *= 2


def compose(images, corners, size):
    """Returns the page as a PNG file."""
    page = Image.new("RGBA", size)
    shifts = [(-BORDER, -BORDER), (BORDER, -BORDER), (-BORDER, BORDER), (BORDER, BORDER)]
    shifts += [(-BORDER, 0), (BORDER, 0), (0, -BORDER), (0, BORDER), (0, 0)]
    for image, (x, y) in zip(images, corners):
        for dx, dy in shifts:
            page.paste(image, (x + dx, y + dy))
    encoded = io.BytesIO()
    page.save(encoded, "PNG", compress_level=3)
    return encoded.getvalue()


def products(name, pictures):
    where = f'atlas "{name}"'
    corners, size = lay_out([picture.size for picture in pictures])
    if size[0] > LARGEST_SIDE:
        raise ContentError(where, 'it is full; give its largest pictures to="embedded"')
    stem = f"remote{name}" if name.startswith("/") else f"embedded/{name}"

    key = digest(tool_digest("atlas"), *(picture.document for picture in pictures))
    yield Product(
        f"{stem}.png", where, key, lambda: compose(in_parallel(lambda p: p.image(), pictures), corners, size)
    )

    lines = [f'<TextureAtlas imagePath="{name.rpartition("/")[2]}.png">']
    for picture, (x, y) in zip(pictures, corners):
        width, height = picture.size
        lines.append(
            f'<SubTexture name={quoteattr(picture.name)} x="{x}" y="{y}" width="{width}" height="{height}"/>'
        )
    lines.append("</TextureAtlas>\n")
    yield Product.of_bytes(f"{stem}_xml.xml", where, "\n".join(lines).encode())
