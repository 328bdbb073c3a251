"""Files to be made, the cache that spares making them twice, and the output folder that receives them."""

import hashlib
import json
import os
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

from sources import TOOLS, ContentError

CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "apsis" / "content"
MANIFEST = ".manifest.json"


def digest(*parts):
    state = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else str(part).encode()
        state.update(len(data).to_bytes(8, "little") + data)
    return state.hexdigest()[:32]


def tool_digest(*modules):
    """Stands for the code of these tools in a key, so that a change to it remakes what they made."""
    return digest(*((TOOLS / f"{module}.py").read_bytes() for module in modules))


def write_atomically(path, data):
    """Other builds share the cache and the game may be running, so nobody may see half a file."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=path.parent, delete=False) as file:
        file.write(data)
    os.chmod(file.name, 0o644)
    os.replace(file.name, path)


@dataclass
class Product:
    """One output file. `key` is a digest of everything that its bytes depend on."""

    path: str
    where: str
    key: str
    make: Callable[[], bytes]
    costly: bool = True

    @staticmethod
    def of_bytes(path, where, data):
        return Product(path, where, digest(data), lambda: data, costly=False)

    @staticmethod
    def of_json(path, where, value):
        return Product.of_bytes(
            path, where, json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()
        )

    def read(self):
        if not self.costly:
            return self.make()
        kept = CACHE / self.key[:2] / self.key
        if not kept.exists():
            write_atomically(kept, self.make())
        return kept.read_bytes()


def in_parallel(function, items):
    """Threads are enough: the time goes to child processes and to libraries that release the interpreter."""
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        return list(pool.map(function, items))


def refuse_duplicates(named_places):
    seen = {}
    for name, where in named_places:
        if name in seen:
            raise ContentError(where, f'"{name}" is already given at {seen[name]}')
        seen[name] = where


def install(products, out):
    """Brings the output folder up to date and removes what no source makes any more. Returns what it wrote."""
    refuse_duplicates((product.path, product.where) for product in products)
    manifest = out / MANIFEST
    installed = json.loads(manifest.read_text()) if manifest.exists() else {}
    wanted = {product.path: product.key for product in products}
    stale = [p for p in products if installed.get(p.path) != p.key or not (out / p.path).exists()]

    # A build that fails half-way must not leave a manifest that vouches for the files it was replacing.
    write_atomically(manifest, json.dumps(installed | {product.path: None for product in stale}).encode())
    in_parallel(lambda product: write_atomically(out / product.path, product.read()), stale)
    for path in installed.keys() - wanted.keys():
        (out / path).unlink(missing_ok=True)
    write_atomically(manifest, json.dumps(wanted).encode())
    return stale
