"""Checks the built content against itself and against the code: checks.py BUILT_FOLDER [CHECK...]

A check yields (place, name, complaint) for each fault. Names that the code puts together at run time are checked
as far as their fixed beginning; the scenarios, which fail on a missing asset or text, cover the rest.
"""

import fnmatch
import re
import subprocess
import sys
from pathlib import Path, PurePosixPath
from xml.etree import ElementTree

import numpy as np
from PIL import Image

from inventory import CONTENT, Inventory, files_under, place
from promises import catalogue, families, tutorials

KEY = re.compile(
    r"(BATTLE|BUTTON|CHAT|ERROR|GAME_EVENT|HINT|INCOMBAT|INFOPAGE|INFOPANEL|LABEL|PART|PREL|RANDOM"
    r"|RATEME|TEMPLATE|TITLE|TUTORIAL|WIKI)\.[\w.:{}-]*"
)
TEXT_LOOKUP = re.compile(r"\b_(l|lh)?\($")
TEXT_PROBE = re.compile(r"hasText\($")
PICTURE_FAMILY = re.compile(
    r"(amust_|artkslot_|badge_killer|bo_slide|btdef_|btend_|btmini_|corplogo|defbt_|deftab_|deftitle|dot_|infoslot"
    r"|intro_|miniprl_|plin_|skill_|store_co|store_cr|tutorial_arrow|ugbt_)[\w#.{}]*|\w+_c[sl]\d+[\w#.]*"
)
PICTURE_LOOKUP = re.compile(
    r"\b(wrapAround|requireTexture|assetBitmap|assetClass|constructPE|constructSkillIcon)\($"
)
ADDRESS = re.compile(r"(?<![\w/.:)}\]<])/[\w/=.-]+\.(?:png|jpg|mp3|pex)\b")
REFERENCE = re.compile(r"(?:\d+x)?(\d+)(?:\|(\w*)(?:\|[\d.]*)?)?")
REFERENCE_KEY = re.compile(
    r"(.*_)?(idd|artk_id)|artk_newlevel|batch|corp_free_bonus|zmodule_zero_id|_artikuls_order"
)
MACRO = re.compile(r"%\(([^()]*)\)")
EXPANDED = "\0"
CLIPPING = 0.95


def has_key(game, key):
    """A variant is served by the key before it, and a family by any of its members."""
    shortened = [key.rsplit(":", count)[0] for count in range(key.count(":") + 1)]
    member = re.compile(re.escape(key) + r"[\d.:_]")
    return any(name in game.texts for name in shortened) or any(map(member.match, game.texts))


def has_asset(game, name):
    """A name with "#" may be a copy that the skin grows from an embedded picture."""
    member = re.compile(re.escape(name) + r"\d")
    return name.partition("#")[0] in game.assets or "://" in name or any(map(member.match, game.assets))


def begins_any(names, stem):
    return any(name.startswith(stem) for name in names)


def strings(game):
    for literal in game.literals:
        is_key = (
            KEY.fullmatch(literal.text)
            or TEXT_LOOKUP.search(literal.before)
            and literal.after.startswith(")")
        )
        if is_key and not TEXT_PROBE.search(literal.before):
            if not has_key(game, literal.text) and not (
                literal.stem and begins_any(game.texts, literal.stem)
            ):
                yield literal.where, literal.text, "has no text"


def pictures(game):
    for literal in game.literals:
        named = PICTURE_FAMILY.fullmatch(literal.text) or PICTURE_LOOKUP.search(literal.before)
        if named and not literal.text.startswith("/") and not has_asset(game, literal.text):
            if literal.stem is None or not begins_any(game.assets, literal.stem):
                yield literal.where, literal.text, "is no embedded asset"
    for text, where in game.all_texts():
        for name in re.findall(r"(?:re[sf]pic='|res://)([\w#]+)(?![\w#%(])", text):
            if not has_asset(game, name):
                yield where, name, "is no embedded asset"


def addresses(game):
    whole = [
        (literal.text, literal.where) for literal in game.literals if not literal.before.endswith(("+", "<<"))
    ]
    for text, where in whole + game.all_texts():
        for address in ADDRESS.findall(text):
            if address not in game.remote:
                yield where, address, "is not served"


def sounds(game):
    for text, where in [(literal.text, literal.where) for literal in game.literals] + game.all_texts():
        for name in re.findall(r"(?<![\w/])sfx_\w*[a-z\d](?![\w.{%])", text):
            if name not in game.assets:
                yield where, name, "is no embedded sound"
    for path in sorted(game.folder.rglob("*.mp3")):
        decoded = subprocess.run(
            ["lame", "--quiet", "--decode", "-t", path, "-"], capture_output=True, check=True
        )
        if np.abs(np.frombuffer(decoded.stdout, "<i2") / 32768).max() > CLIPPING:
            yield place(path), path.name, "clips"


def items(game):
    references = [
        (name, where) for text, where in game.all_texts() for name in re.findall(r" artk='([^']*)'", text)
    ]
    for keys, value, where in game.parameters:
        if REFERENCE_KEY.fullmatch(str(keys[-1])) or re.fullmatch(
            r"\d+x\d+\|.*|\d+\|[a-z]\w*(\|[\d.]+)?", str(value)
        ):
            references.append((str(value), where))
    for text, where in references:
        reference = REFERENCE.fullmatch(text)
        if not reference or reference[1] == "0":
            continue
        entry = game.catalogue.get(int(reference[1]))
        if entry is None:
            yield where, text, "names no catalogue entry"
        elif reference[2] and reference[2] not in entry.get("profiles", {}):
            yield where, text, "names a profile that its entry lacks"


def macro_faults(game, text):
    while macro := MACRO.search(text):
        inside = macro[1]
        if inside.startswith("#") and EXPANDED not in inside and inside[1:] not in game.texts:
            yield f"nests {inside[1:]}, which has no text"
        if inside.startswith(".") and inside.count("[") != inside.count("]"):
            yield "has a choice with an unclosed alternative"
        if re.match(r"\.[^?]*\?(?!or\[)\w+\[", inside):
            yield 'has an alternative that never matches: it needs a blank after "?"'
        text = text.replace(macro[0], EXPANDED)
    if "%(" in text:
        yield "has a macro that is unclosed or holds a parenthesis"


def tag_faults(game, text):
    for element in re.findall(r"<(?:inline|page|tutor)\b[^>]*>?", text):
        if not element.endswith(">") or element.count("'") % 2:
            yield f"has a tag that is unclosed or cut short: {element[:40]}"
    for name in ("page", "b", "font"):
        if len(re.findall(f"<{name}[ >]", text)) != text.count(f"</{name}>"):
            yield f"does not close each <{name}>"
    for method in re.findall(r"<inline method='(\w+)'", text):
        if not any(literal.text == method for literal in game.literals):
            yield f"asks for the block {method}, which the code does not know"


def markup(game):
    for key, (text, where) in game.texts.items():
        for complaint in [*macro_faults(game, text), *tag_faults(game, text)]:
            yield where, key, complaint
        if unknown := set(text) - game.glyphs - set("\n\r\t"):
            yield where, key, f"has characters that the font lacks: {' '.join(sorted(unknown))}"


STRAIGHT_QUOTE = re.compile(r'"[А-ЯЁа-яё]')
# «В бой!» must not end a line after its first letter: a button's name is read whole.
SPLIT_QUOTE = re.compile(r"«[А-ЯЁа-яё] ")
# Nor may a line end on a one-letter word ("в", "и", "к"…): it belongs to the next one.
HANGING_LETTER = re.compile(r"(?<![\w\-])[ВвИиАаСсКкУуОоЯя] (?=[«(\"А-ЯЁа-яё0-9<]|%\()")
# The help browser wraps its articles at every space.
HELP = place(CONTENT / "help") + "/"


def typography(game):
    """Russian quotes are «», and a dash stands after a no-break space, so that no line begins with it."""
    for text, where in game.all_texts():
        if " —" in text:
            yield where, text[:40], "has a plain space before a dash; a dash takes a no-break space"
        if where.startswith(HELP):
            continue
        if SPLIT_QUOTE.search(text):
            yield where, text[:40], "quotes a one-letter word with a plain space after it; it takes a no-break space"
        elif HANGING_LETTER.search(text):
            yield where, text[:40], "has a one-letter word before a plain space; it takes a no-break space"
    for key, (text, where) in game.texts.items():
        if STRAIGHT_QUOTE.search(text):
            yield where, key, 'quotes with "; Russian texts quote with «»'


def help_pages(game):
    pages = [path for path in files_under(CONTENT / "help") if b"<article" in path.read_bytes()]
    names = {path.stem for path in pages} | {path.parent.name for path in pages}
    for path in pages:
        try:
            article = ElementTree.fromstring(
                re.search(r"<article.*</article>", path.read_text(encoding="utf-8"), re.S)[0]
            )
        except (ElementTree.ParseError, TypeError) as error:
            yield place(path), "<article>", f"is not well-formed: {error}"
            continue
        for link in (anchor.get("href", "") for anchor in article.iterfind(".//li/a")):
            if not link.startswith("/") or PurePosixPath(link).stem not in names:
                yield place(path), link, "leads to no page"


def tiling_fault(pixels, inset):
    """Tiles meet seamlessly when the middle of the picture is the same all along each axis."""
    if min(pixels.shape[:2]) <= 2 * inset:
        return "leaves no centre between its insets"
    rows, columns = pixels[inset:-inset], pixels[:, inset:-inset]
    if max(np.abs(rows - rows[:1]).max(), np.abs(columns - columns[:, :1]).max()) > 8:
        return "has ornament outside its corners, so its tiles would show"
    return None


def nine_slices(game):
    for path in sorted((game.folder / "embedded").glob("*.png")):
        if inset := re.search(r"_t(\d+)$", path.stem):
            pixels = np.asarray(Image.open(path).convert("RGBA").convert("RGBa"), dtype=int)
            if complaint := tiling_fault(pixels, int(inset[1])):
                yield place(path), path.stem, complaint


CHECKS = {
    check.__name__: check
    for check in (addresses, items, markup, nine_slices, pictures, sounds, strings, typography)
}
CHECKS |= {"catalogue": catalogue, "families": families, "help": help_pages, "tutorials": tutorials}


def main(folder, *names):
    lines = Path(__file__).with_name("optional.txt").read_text().splitlines()
    optional = [line for line in lines if line and not line.startswith("#")]
    game = Inventory().load(Path(folder).resolve())
    faults = [
        f'{where}: "{name}" {complaint}'
        for check in names or CHECKS
        for where, name, complaint in CHECKS[check](game)
        if not any(fnmatch.fnmatchcase(name, pattern) for pattern in optional)
    ]
    sys.exit("\n".join(dict.fromkeys(faults)) or None)


if __name__ == "__main__":
    main(*sys.argv[1:])
