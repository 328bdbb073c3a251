"""What the built content holds, and what the code and the content's sources say, with the place of each."""

import json
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

import tables
from sources import CONTENT, ROOT, files_under, place, place_of_text

# Comments, character literals and raw strings are matched only so that they are stepped over.
CPP_TOKEN = re.compile(
    r"""//[^\n]*|/\*.*?\*/|\#include[^\n]*|R"(\w*)\(.*?\)\1"|'(?:\\.|[^'\\])'|"((?:\\.|[^"\\\n])*)\"""", re.S
)
CONTEXT = 60


@dataclass
class Literal:
    text: str
    where: str
    before: str = ""
    after: str = ""

    @property
    def stem(self):
        """What the name begins with when the code completes it; None when the literal is the whole name."""
        if "{" in self.text:
            return self.text.partition("{")[0]
        return self.text if self.after.startswith("+") or self.text.endswith((".", ":", "_")) else None


def literals_of(code, path):
    line, counted = 1, 0
    for token in CPP_TOKEN.finditer(code):
        if token[2]:
            line, counted = line + code.count("\n", counted, token.start()), token.start()
            before, after = (
                code[max(token.start() - CONTEXT, 0) : token.start()],
                code[token.end() :][:CONTEXT],
            )
            yield Literal(token[2], place(path, line), before.rstrip(), after.lstrip())


def leaves(value, trail=()):
    """Every plain value of a JSON tree, with the keys that lead to it."""
    if isinstance(value, dict):
        for key, child in value.items():
            yield from leaves(child, (*trail, key))
    elif isinstance(value, list):
        for child in value:
            yield from leaves(child, trail)
    else:
        yield trail, value


@dataclass
class Inventory:
    folder: Path = None
    assets: set = field(default_factory=set)  # embedded files and atlas regions
    remote: set = field(default_factory=set)  # "/path"
    glyphs: set = field(default_factory=set)
    texts: dict = field(
        default_factory=dict
    )  # key to (text, place), the configuration's dictionaries included
    catalogue: dict = field(default_factory=dict)
    parameters: list = field(default_factory=list)  # (keys, value, place)
    literals: list = field(default_factory=list)
    documents: list = field(default_factory=list)  # (text, place): each line of the story and the help

    def load(self, folder):
        self.folder = folder
        embedded = folder / "embedded"
        self.assets = set(json.loads((embedded / "index.json").read_text()))
        for atlas in embedded.glob("*_xml.xml"):
            self.assets.update(re.findall(r'<SubTexture name="([^"]+)"', atlas.read_text()))
        self.remote = {f"/{path.relative_to(folder / 'remote')}" for path in files_under(folder / "remote")}
        font = (embedded / "Roboto_24_fnt.xml").read_text()
        self.glyphs = {chr(int(code)) for code in re.findall(r'<char id="(\d+)"', font)}
        self._load_tables()
        for path in files_under(ROOT / "src"):
            if path.suffix in (".h", ".cpp"):
                self.literals += literals_of(path.read_text(encoding="utf-8"), path)
        for path in files_under(CONTENT / "story") + files_under(CONTENT / "help"):
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            self.documents += [(line, place(path, number)) for number, line in enumerate(lines, 1)]
        return self

    def _load_tables(self):
        for path, record in tables.config_sources():
            self.catalogue |= {entry.get("_id"): entry for entry in record.get("_artikuls", [])}
            for keys, value in leaves(record):
                where = f"{place(path)} ({'.'.join(map(str, keys))})"
                self.parameters.append((keys, value, where))
                if keys[0].startswith("_str_"):
                    self.texts[keys[-1]] = (value, where)
        texts, origins = tables.load_strings()
        self.texts |= {key: (text, place_of_text(origins[key], f'"{key}"')) for key, text in texts.items()}

    def all_texts(self):
        """Everything that is written in the content: strings, parameters and documents."""
        parameters = [(value, where) for _, value, where in self.parameters if isinstance(value, str)]
        return list(dict.fromkeys([*self.texts.values(), *parameters, *self.documents]))
