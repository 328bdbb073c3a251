#!/usr/bin/env python3
"""Checks that includes follow the order of the folders, the client's and the server's, and that only backends
see the system's libraries."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = "base platform scene core script net data assets audio display anim ui session game app".split()
BACKENDS = re.compile(r"platform/(desktop|web|headless)/")
SYSTEM_LIBRARIES = re.compile(r"SDL|curl/|AL/|mpg123|emscripten|boost/asio|boost/beast/(?!zlib)")
# The server's folders, from the bottom up. Its top-level files hold what those share, and are not checked.
SERVER_LAYERS = "store realtime api battle sim web shell".split()
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def fault(source, header, is_ours):
    """Says why `source` may not include `header`; both are paths below src/."""
    in_backend = BACKENDS.match(source)
    if not is_ours:
        return "only a platform backend may use this library" if SYSTEM_LIBRARIES.match(header) and not in_backend else None

    layer, included_layer = source.split("/")[0], header.split("/")[0]
    if included_layer not in LAYERS:
        return "not a path below src/"
    if LAYERS.index(included_layer) > LAYERS.index(layer):
        return f"{included_layer}/ comes after {layer}/"
    if BACKENDS.match(header) and not in_backend and layer != "app":
        return "only app/ chooses a backend"
    if layer == included_layer == "game":
        _, feature, *inner_path = header.split("/")
        if len(inner_path) > 1 and feature != source.split("/")[1]:
            return "a feature's subfolders are its own"
    return None


def server_fault(source, header):
    """Says why `source` may not include `header`; both are paths below server/."""
    layer, included_layer = source.split("/")[0], header.split("/")[0]
    if "/" not in source or "/" not in header:
        return None
    if included_layer not in SERVER_LAYERS:
        return "not a folder of the server"
    if SERVER_LAYERS.index(included_layer) > SERVER_LAYERS.index(layer):
        return f"{included_layer}/ comes after {layer}/"
    return None


def main():
    faults = []
    for path in sorted((ROOT / "server").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(ROOT / "server").as_posix()
        for bracket, header in INCLUDE.findall(path.read_text()):
            if bracket == '"' and header.startswith("server/") and (reason := server_fault(source, header[7:])):
                faults.append(f"server/{source}: includes {header}: {reason}")
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        source = path.relative_to(ROOT / "src").as_posix()
        for bracket, header in INCLUDE.findall(path.read_text()):
            if reason := fault(source, header, is_ours=bracket == '"'):
                faults.append(f"src/{source}: includes {header}: {reason}")
    print("\n".join(faults) or "includes follow the order of the folders")
    return bool(faults)


if __name__ == "__main__":
    sys.exit(main())
