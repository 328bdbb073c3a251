"""Finds the pictures of all sheets and generators, and renders each to where its name sends it."""

import io
import re
import subprocess
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

import atlas
import svg
from products import Product, digest, refuse_duplicates
from sources import CONTENT, ContentError, run_recipe

ART = CONTENT / "art"
PARTS = ART / "parts"
DEFAULT_ATLAS = "ui_parts"
LARGEST_REGION = 256
JPEG_QUALITY = 90
INSET_TAG = re.compile(r"_(c[sltrb]|t)\d")
ACCIDENTAL_TAG = re.compile(r"_(ww|hh|ox|oy|c[sltrb])(?![=\d-])")
OPTIONS = {"name", "size", "origin", "scale", "to"}


@dataclass
class Picture:
    """What a sheet or a generator says of a picture; `document` and `source` are filled in when it is found."""

    name: str
    size: tuple
    body: str
    where: str
    origin: str = "center"
    scale: float = 1
    to: str = ""
    document: str = ""
    source: Path = None

    @property
    def is_remote(self):
        return self.name.startswith("/")

    @property
    def is_jpeg(self):
        return self.name.endswith(".jpg")

    @property
    def atlas(self):
        """The name of the atlas that holds the picture; None when it is a file of its own."""
        if self.to == "embedded" or self.is_remote or self.is_jpeg:
            return None
        fits = max(self.size) <= LARGEST_REGION and not INSET_TAG.search(self.name)
        return self.to or (DEFAULT_ATLAS if fits else None)

    @property
    def path(self):
        if self.is_remote:
            return "remote" + self.name
        return f"embedded/{self.name}" + ("" if self.is_jpeg else ".png")

    def view_box(self):
        width, height = (side / self.scale for side in self.size)
        return (0, 0, width, height) if self.origin == "corner" else (-width / 2, -height / 2, width, height)

    def validate(self):
        if self.origin not in ("center", "corner"):
            raise ContentError(self.where, 'the origin is "center" or "corner"')
        if self.is_remote and not self.name.endswith((".png", ".jpg")):
            raise ContentError(self.where, f'"{self.name}" must end in .png or .jpg')
        if not self.is_remote and not self.atlas and re.search(r"[./]", self.name.removesuffix(".jpg")):
            raise ContentError(
                self.where, f'"{self.name}": an embedded picture has no folder and no extension'
            )
        if self.is_remote and (tag := ACCIDENTAL_TAG.search(self.name)):
            raise ContentError(self.where, f'the game would read "{tag[0]}" in "{self.name}" as a layout tag')

    def product(self):
        return Product(
            self.path, self.where, digest(self.document, self.is_jpeg and JPEG_QUALITY), self._render
        )

    def image(self):
        return Image.open(io.BytesIO(self.product().read())).convert("RGBA")

    def _render(self):
        result = subprocess.run(["rsvg-convert"], input=self.document.encode(), capture_output=True)
        if result.returncode:
            raise ContentError(self.where, f'"{self.name}": {result.stderr.decode().strip()}')
        if not self.is_jpeg:
            return result.stdout
        encoded = io.BytesIO()
        Image.open(io.BytesIO(result.stdout)).convert("RGB").save(
            encoded, "JPEG", quality=JPEG_QUALITY, subsampling=0
        )
        return encoded.getvalue()


def read_picture(element, defaults, where):
    """The pictures of one <picture> element: itself, or one for each of its <each> rows."""
    if unknown := element.attrib.keys() - OPTIONS:
        raise ContentError(where, f"a picture has no attribute {', '.join(sorted(unknown))}")
    body = "".join(svg.markup(child) for child in element if child.tag != "each")
    for row in [each.attrib for each in element.findall("each")] or [{}]:

        def fill(text):
            return re.sub(r"\{(\w+)\}", lambda column: row[column[1]], text)

        try:
            options = {
                key: fill(value) for key, value in (defaults | element.attrib).items() if key in OPTIONS
            }
            sides = [int(side) for side in options["size"].split("x")]
            options |= {"size": (sides[0], sides[-1]), "scale": float(options.get("scale", 1))}
            yield Picture(options.pop("name"), body=fill(body), where=where, **options)
        except KeyError as error:
            raise ContentError(where, f"{error} is missing") from None
        except ValueError as error:
            raise ContentError(where, error) from None


def read_folder(folder, library):
    """The pictures of a folder. Its definitions go into `library`."""
    found = []
    for path in sorted(folder.rglob("*.svg")):
        root, places = svg.parse(path)
        library.add_sheet(root, places)
        for element in root.findall("picture"):
            found += [(path, picture) for picture in read_picture(element, root.attrib, places[element])]
    for path in sorted(folder.rglob("*.py")):
        found += [(path, picture) for picture in run_recipe(path, lambda module: list(module.pictures()))]
    for path, picture in found:
        picture.validate()
        picture.source = path
        picture.document = library.document(picture.body, picture.view_box(), picture.size, picture.where)
    return [picture for _, picture in found]


def shared_library():
    library = svg.Library()
    read_folder(PARTS, library)
    return library


def find_pictures():
    shared = shared_library()
    folders = sorted(folder for folder in ART.iterdir() if folder.is_dir() and folder != PARTS)
    pictures = [picture for folder in folders for picture in read_folder(folder, svg.Library(shared))]
    refuse_duplicates((p.name if p.is_remote else p.name.removesuffix(".jpg"), p.where) for p in pictures)
    return pictures


def products():
    # The skin unpacks both of these at start, whatever they hold.
    atlases = defaultdict(list, {DEFAULT_ATLAS: [], "bo1_parts": []})
    for picture in find_pictures():
        if picture.atlas:
            atlases[picture.atlas].append(picture)
        else:
            yield picture.product()
    for name, regions in atlases.items():
        yield from atlas.products(name, regions)
