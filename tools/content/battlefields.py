"""Battlefields: each module of content/fields names its fields in FIELDS, and they become the editor's JSON."""

import json

from products import Product
from sources import CONTENT, place, run_recipe


def products():
    for path in sorted((CONTENT / "fields").glob("*.py")):
        fields = run_recipe(path, lambda module: {make.__name__: make().saved() for make in module.FIELDS})
        for name, blocks in fields.items():
            text = json.dumps(blocks, separators=(",", ":")).replace(",{", ",\n{")
            yield Product.of_bytes(f"server/fields/{name}.json", place(path), text.encode())
