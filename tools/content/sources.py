"""Where the sources are, how they are read, and how a fault in one is reported."""

import importlib.util
import json
import traceback
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parent.parent
CONTENT = ROOT / "content"


class ContentError(Exception):
    """A fault in a source, with the place to go and mend it."""

    def __init__(self, where, message):
        super().__init__(f"{where}: error: {message}")


def place(path, line=None):
    path = Path(path)
    shown = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
    return f"{shown}:{line}" if line else str(shown)


def place_of_text(path, needle):
    """The place of the first line of a file that holds `needle`, else the file's."""
    lines = path.read_text(encoding="utf-8").splitlines()
    return place(path, next((number for number, line in enumerate(lines, 1) if needle in line), None))


def files_under(folder):
    return sorted(path for path in folder.rglob("*") if path.is_file() and "__pycache__" not in path.parts)


def read_json(path):
    """Parses a JSON file. A key given twice in one record is an error rather than a silent loss."""

    def record(pairs):
        result = {}
        for key, value in pairs:
            if key in result:
                raise ContentError(place_of_text(path, f'"{key}"'), f'"{key}" is given twice')
            result[key] = value
        return result

    try:
        return json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=record)
    except json.JSONDecodeError as error:
        raise ContentError(place(path, error.lineno), error.msg) from None


def run_recipe(path, extract):
    """Runs a Python source and returns `extract(module)`; what it raises is reported at its own line."""
    try:
        description = importlib.util.spec_from_file_location(path.stem, path)
        module = importlib.util.module_from_spec(description)
        description.loader.exec_module(module)
        return extract(module)
    except ContentError:
        raise
    except Exception as error:
        lines = [
            frame.lineno for frame in traceback.extract_tb(error.__traceback__) if frame.filename == str(path)
        ]
        line = lines[-1] if lines else getattr(error, "lineno", None)
        raise ContentError(place(path, line), f"{type(error).__name__}: {error}") from None
