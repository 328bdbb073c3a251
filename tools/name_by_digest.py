#!/usr/bin/python3
"""Gives each file named a copy beside it, NAME.HEX.EXT, whose name carries the start of its content's
digest, so that a browser may keep it for good; writes a script module that maps each file's own name to its
copy's name and its size, which a compressed answer does not tell; and removes the copies of earlier builds.

Usage: name_by_digest.py MODULE FILE..."""

import hashlib
import json
import re
import shutil
import sys
from pathlib import Path

# As many as the server needs to trust a name, and a few more.
DIGITS = 16


def named_copy(file):
    digest = hashlib.sha256(file.read_bytes()).hexdigest()[:DIGITS]
    copy = file.with_name(f"{file.stem}.{digest}{file.suffix}")
    if not copy.exists():
        shutil.copyfile(file, copy)
    earlier = re.compile(rf"{re.escape(file.stem)}\.[0-9a-f]{{{DIGITS}}}{re.escape(file.suffix)}(\.gz)?")
    for other in file.parent.iterdir():
        if earlier.fullmatch(other.name) and not other.name.startswith(copy.name):
            other.unlink()
    return copy


def name_all(module, files):
    names = {file.name: {"name": named_copy(file).name, "size": file.stat().st_size} for file in files}
    text = f"// Where the site keeps each of these files, and its size.\nexport default {json.dumps(names)};\n"
    if not module.exists() or module.read_text() != text:
        module.write_text(text)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    name_all(Path(sys.argv[1]), [Path(name) for name in sys.argv[2:]])


if __name__ == "__main__":
    main()
