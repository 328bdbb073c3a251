#!/usr/bin/python3
"""Writes a gzip copy, NAME.gz, beside each text-like file below the folders named, where it saves enough to be
worth sending, so that the server sends it as it is to a browser that accepts it. A copy is made again only
when its file is newer, and goes when its file has gone or no longer gains."""

import gzip
import os
import sys
import tempfile
from pathlib import Path

TEXT_LIKE = {".css", ".html", ".js", ".json", ".pex", ".svg", ".tar", ".wasm", ".xml"}
SUFFIX = ".gz"
# A copy must save at least this share of its file, and this many bytes, to be kept.
LEAST_SHARE_SAVED = 0.1
LEAST_BYTES_SAVED = 512


def write_atomically(path, data):
    """The server may be sending the copy meanwhile, and must not send half of one."""
    with tempfile.NamedTemporaryFile(dir=path.parent, delete=False) as file:
        file.write(data)
    os.chmod(file.name, 0o644)
    os.replace(file.name, path)


def is_worth_it(size, compressed_size):
    saved = size - compressed_size
    return saved >= LEAST_BYTES_SAVED and saved >= LEAST_SHARE_SAVED * size


def refresh(file):
    """Makes or removes the copy of `file`."""
    copy = file.with_name(file.name + SUFFIX)
    if copy.exists() and copy.stat().st_mtime_ns >= file.stat().st_mtime_ns:
        return
    data = file.read_bytes()
    # Without a time or a name in its header, the same file always gives the same copy.
    compressed = gzip.compress(data, compresslevel=9, mtime=0)
    if not is_worth_it(len(data), len(compressed)):
        copy.unlink(missing_ok=True)
    else:
        write_atomically(copy, compressed)


def compress(folder):
    for path in sorted(folder.rglob("*")):
        if path.is_symlink() or not path.is_file():
            continue
        if path.suffix == SUFFIX:
            if not path.with_suffix("").is_file() or path.with_suffix("").suffix not in TEXT_LIKE:
                path.unlink()
        elif path.suffix in TEXT_LIKE:
            refresh(path)


def main():
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} FOLDER...")
    for folder in sys.argv[1:]:
        compress(Path(folder))


if __name__ == "__main__":
    main()
