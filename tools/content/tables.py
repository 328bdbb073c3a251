"""The string table and the game configuration, each merged from one file a feature."""

from products import Product, refuse_duplicates
from sources import CONTENT, ContentError, place, place_of_text, read_json, run_recipe


def load_strings(folder=CONTENT / "strings"):
    """Returns the texts by key and the source file of each key."""
    texts, origins = {}, {}
    for path in sorted(folder.glob("*.json")):
        for key, text in read_json(path).items():
            pieces = text if isinstance(text, list) else [text]
            if key in texts:
                first = place_of_text(origins[key], f'"{key}"')
                raise ContentError(place_of_text(path, f'"{key}"'), f'"{key}" is already given at {first}')
            if not all(isinstance(piece, str) for piece in pieces):
                raise ContentError(place_of_text(path, f'"{key}"'), f'"{key}" is not a text')
            texts[key], origins[key] = "".join(pieces), path
    return texts, origins


def config_sources(folder=CONTENT / "config"):
    """Each source of the configuration with the record that it holds."""
    for path in sorted([*folder.glob("*.json"), *folder.glob("*.py")]):
        yield path, read_json(path) if path.suffix == ".json" else run_recipe(
            path, lambda module: module.CONFIG
        )


def merge(target, addition, path, origins, trail=()):
    for key, value in addition.items():
        here = (*trail, key)
        if isinstance(value, dict) and isinstance(target.setdefault(key, {}), dict):
            merge(target[key], value, path, origins, here)
        elif isinstance(value, list) and isinstance(target.get(key), list):
            target[key] = target[key] + value
        elif key in target:
            message = f'"{".".join(map(str, here))}" is already given in {place(origins[here])}'
            raise ContentError(place_of_text(path, f'"{key}"'), message)
        else:
            target[key] = value
        origins.setdefault(here, path)


def load_config(folder=CONTENT / "config"):
    config, origins, ids = {}, {}, []
    for path, record in config_sources(folder):
        merge(config, record, path, origins)
        for number, entry in enumerate(record.get("_artikuls", []), 1):
            where = f"{place(path)} (catalogue entry {number})"
            ids += [(f"{key} {entry[key]}", where) for key in ("_id", "_id2") if entry.get(key)]
    refuse_duplicates(ids)
    return config


def products():
    yield Product.of_json("embedded/strings.json", "content/strings", load_strings()[0])
    yield Product.of_json("server/config.json", "content/config", load_config())
    settings = CONTENT / "settings.json"
    yield Product.of_json(
        "embedded/settings.json", place(settings), read_json(settings) if settings.exists() else {}
    )
