"""Reads sheets, and turns a picture into a document that holds exactly the symbols and styles that it uses.

Keeping everything else out is what lets a picture's text serve as its cache key: editing a shared symbol
renders again only the pictures that show it.
"""

import functools
import re
from dataclasses import dataclass
from pathlib import Path
from xml.etree import ElementTree
from xml.parsers import expat

from sources import ContentError, place

ICON_NAMES = Path("/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css")
REFERENCE = re.compile(r'href="#([^"]+)"|url\(#([^)]+)\)')
IDENTIFIER = re.compile(r'\sid="([^"]+)"')
CLASSES = re.compile(r'\sclass="([^"]+)"')
STYLE_RULE = re.compile(r"[^{}]+\{[^}]*\}")
NAMESPACES = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'


def parse(path):
    """Returns the root element and the place of every element."""
    builder, parser, places = ElementTree.TreeBuilder(), expat.ParserCreate(), {}
    shown = place(path)

    def start(tag, attributes):
        places[builder.start(tag, attributes)] = f"{shown}:{parser.CurrentLineNumber}"

    parser.StartElementHandler = start
    parser.EndElementHandler = builder.end
    parser.CharacterDataHandler = builder.data
    try:
        parser.Parse(path.read_bytes(), True)
    except expat.ExpatError as error:
        raise ContentError(place(path, error.lineno), expat.ErrorString(error.code)) from None
    return builder.close(), places


def markup(element):
    return ElementTree.tostring(element, encoding="unicode").strip()


@functools.cache
def icon_codes():
    return dict(re.findall(r'\.mdi-([\w-]+):+before\s*\{\s*content:\s*"\\(\w+)"', ICON_NAMES.read_text()))


@dataclass(frozen=True)
class Definition:
    text: str
    where: str


class Library:
    """The definitions and style rules of one folder, in front of those of `parent`."""

    def __init__(self, parent=None):
        self.parent = parent
        self.definitions = {}
        self.rules = list(parent.rules) if parent else []

    def add_sheet(self, root, places):
        for element in (child for defs in root.findall("defs") for child in defs):
            if element.tag == "style":
                self.rules += [rule.strip() for rule in STYLE_RULE.findall(element.text or "")]
                continue
            definition = Definition(markup(element), places[element])
            for name in IDENTIFIER.findall(definition.text):
                if name in self.definitions:
                    raise ContentError(
                        definition.where, f"#{name} is already given at {self.definitions[name].where}"
                    )
                self.definitions[name] = definition

    def find(self, name):
        if name in self.definitions:
            return self.definitions[name]
        if self.parent:
            return self.parent.find(name)
        if name.startswith("g-") and name[2:] in icon_codes():
            return Definition(
                f'<text id="{name}" class="glyph" y="9.5">&#x{icon_codes()[name[2:]]};</text>', name
            )
        return None

    def document(self, body, view_box, size, where):
        """A stand-alone SVG document of `size` pixels that shows `view_box` of `body`."""
        used = [Definition(body, where)]
        known = set(IDENTIFIER.findall(body))
        for user in used:
            for name in (href or url for href, url in REFERENCE.findall(user.text)):
                if name in known:
                    continue
                definition = self.find(name)
                if not definition:
                    raise ContentError(user.where, f"nothing is called #{name}")
                known.update(IDENTIFIER.findall(definition.text))
                used.append(definition)
        definitions = "".join(definition.text for definition in used[1:])
        box = " ".join(f"{number:g}" for number in view_box)
        return (
            f'<svg {NAMESPACES} width="{size[0]}" height="{size[1]}" viewBox="{box}">'
            f"<defs><style>{self._rules_for(body + definitions)}</style>{definitions}</defs>{body}</svg>"
        )

    def _rules_for(self, text):
        classes = {name for names in CLASSES.findall(text) for name in names.split()}
        return "".join(rule for rule in self.rules if _can_match(rule, classes))


@functools.cache
def _classes_of(rule):
    return [set(re.findall(r"\.([\w-]+)", selector)) for selector in rule.partition("{")[0].split(",")]


def _can_match(rule, classes):
    return any(needed <= classes for needed in _classes_of(rule))
