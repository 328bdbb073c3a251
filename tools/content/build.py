#!/usr/bin/python3
"""Builds the game's files from content/. See content/README.md."""

import argparse
import sys
from pathlib import Path, PurePosixPath

sys.dont_write_bytecode = True

from products import Product, digest, install, refuse_duplicates
from sources import CONTENT, TOOLS, ContentError, files_under, place

COPIED_FOLDERS = {
    "embedded": "embedded",
    "remote": "remote",
    "server": "server",
    "story": "remote/story",
    "help": "remote/help",
}


def copies():
    for source, target in COPIED_FOLDERS.items():
        for path in files_under(CONTENT / source):
            relative = path.relative_to(CONTENT / source).as_posix()
            yield Product.of_bytes(f"{target}/{relative}", place(path), path.read_bytes())


def index_of(products):
    embedded = [product for product in products if product.path.startswith("embedded/")]
    files = [PurePosixPath(product.path).relative_to("embedded") for product in embedded]
    names = [str(file.with_suffix("")) for file in files]
    refuse_duplicates(zip(names, (product.where for product in embedded)))
    return Product.of_json("embedded/index.json", "the index", dict(sorted(zip(names, map(str, files)))))


def all_products():
    # Imported here, so that a build with nothing to do does not wait for the image and array libraries.
    import battlefields, fonts, pictures, pilot_faces, sounds, tables

    products = list(copies())
    for stage in (tables, battlefields, sounds, fonts, pictures, pilot_faces):
        products += stage.products()
    return products + [index_of(products)]


def state_of_sources():
    statuses = ((path, path.stat()) for path in files_under(CONTENT) + files_under(TOOLS))
    return digest(*((path, status.st_mtime_ns, status.st_size) for path, status in statuses))


def build(out):
    stamp, state = out / ".sources", state_of_sources()
    if stamp.exists() and stamp.read_text() == state:
        return
    stamp.unlink(missing_ok=True)
    products = all_products()
    written = install(products, out)
    stamp.write_text(state)
    print(f"content: {len(written)} of {len(products)} files written")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the folder to build into")
    try:
        build(parser.parse_args().out)
    except ContentError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
