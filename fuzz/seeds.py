"""Writes a fuzz target's first inputs, taken from the content and the tests: seeds.py NAME FOLDER."""

import hashlib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LONGEST_SEED = 4096


def files(*patterns):
    return [path.read_text() for pattern in patterns for path in sorted(ROOT.glob(pattern))]


def matches(expression, *patterns):
    return [match for text in files(*patterns) for match in re.findall(expression, text)]


def texts_with(marker):
    literals = matches(r'"((?:[^"\\\n]|\\.)*)"', "content/strings/*.json", "content/story/*")
    return [text for text in literals if re.search(marker, text)]


def scripts():
    sources = files("content/story/*.tavi", "tests/script/scripts/*.tavi")
    return [piece for source in sources for piece in source.split("\n\n")]


def configurations():
    """The settings, and each parameter of the game alone, a table row by row."""
    seeds = files("content/settings.json")
    for key, value in json.loads(files("build/content/server/config.json")[0]).items():
        is_table = key.startswith("_") and isinstance(value, list)
        for piece in [[row] for row in value] if is_table else [value]:
            seeds.append(json.dumps({key: piece}, ensure_ascii=False))
    return seeds


def requests():
    tests = "tests/server/*.cpp"
    commands = matches(r'(?:ask|realtime)\(\s*"(\w+)",\s*R"\((\{[\s\S]*?\})\)"', tests)
    commands += [(name, "{}") for name in matches(r'commands\["(\w+)"\]', "server/**/*.cpp")]
    return [f"{name}\n{data}" for name, data in commands] + matches(r'"(/[a-z][^"\s]*)"', tests, "server/**/*.cpp")


def moves():
    shot = {"state": 4, "phys_weapon": "pistol", "phys_rot": -0.8, "phys_force": 0.6}
    variants = matches(r'move\(\s*R"\((\{.*?\})\)"', "tests/server/*.cpp")
    variants += [f'{{"phys_weapon": "{name}"}}' for name in matches(r'"([a-z]+)"', "server/battle/sim/weapons.cpp")]
    return [json.dumps(shot | json.loads(fields)) for fields in ["{}"] + variants]


SEEDS = {
    "animation": lambda: matches(r'"((?:t[\d.]+[, ]|fade_|sinfly)[^"\n]*)"', "content/story/*", "src/**/*.cpp", "tests/anim/*"),
    "battle": moves,
    "bitmap_markup": lambda: texts_with(r"<\w|\[/"),
    "config": configurations,
    "emitter": lambda: files("content/**/*.pex"),
    "help": lambda: files("content/help/*.html") + matches(r"<article[\s\S]*</article>", "content/help/*.html"),
    "macros": lambda: texts_with(r"%\(") + ["%(self) %(#SELF) %(#OTHER) %(|a|b)"],
    "rich_markup": lambda: texts_with(r"<\w"),
    "script": scripts,
    "server": requests,
}


def main(name, folder):
    Path(folder).mkdir(parents=True, exist_ok=True)
    for seed in SEEDS[name]():
        data = seed.encode()[:LONGEST_SEED]
        Path(folder, hashlib.sha1(data).hexdigest()).write_bytes(data)


if __name__ == "__main__":
    main(*sys.argv[1:])
