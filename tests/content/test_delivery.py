"""What the build leaves beside the served files: gzip copies that follow their files, and copies named for
their digests that replace those of earlier builds."""

import gzip
import hashlib
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import compress
import name_by_digest


class Delivery(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def write(self, name, data):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        return path

    def test_a_copy_is_made_where_it_gains_and_follows_its_file(self):
        page = self.write("help/page.html", "<p>Привет</p>\n".encode() * 200)
        self.write("tiny.json", b"{}")
        self.write("noise.wasm", os.urandom(4096))
        self.write("picture.png", b"\0" * 4096)
        self.write("gone.json.gz", b"stale")
        compress.compress(self.root)
        self.assertEqual(sorted(p.name for p in self.root.rglob("*.gz")), ["page.html.gz"])
        self.assertEqual(gzip.decompress((self.root / "help/page.html.gz").read_bytes()), page.read_bytes())

        page.write_bytes(b"<p>Ok</p>" * 300)
        os.utime(page, ns=(page.stat().st_mtime_ns + 10**9,) * 2)
        compress.compress(self.root)
        self.assertEqual(gzip.decompress((self.root / "help/page.html.gz").read_bytes()), page.read_bytes())
        page.write_bytes(os.urandom(4096))
        os.utime(page, ns=(page.stat().st_mtime_ns + 2 * 10**9,) * 2)
        compress.compress(self.root)
        self.assertFalse((self.root / "help/page.html.gz").exists())

    def test_a_named_copy_replaces_those_of_earlier_builds(self):
        program = self.write("game/apsis.wasm", b"first")
        module = self.root / "game/names.js"
        name_by_digest.name_all(module, [program])
        first = f"apsis.{hashlib.sha256(b'first').hexdigest()[:16]}.wasm"
        self.assertEqual((self.root / "game" / first).read_bytes(), b"first")
        self.assertIn(f'"apsis.wasm": {{"name": "{first}", "size": 5}}', module.read_text())

        self.write(f"game/{first}.gz", b"its copy")
        program.write_bytes(b"second")
        name_by_digest.name_all(module, [program])
        second = f"apsis.{hashlib.sha256(b'second').hexdigest()[:16]}.wasm"
        self.assertEqual(sorted(p.name for p in (self.root / "game").iterdir()), [second, "apsis.wasm", "names.js"])
        self.assertIn(second, module.read_text())


if __name__ == "__main__":
    unittest.main()
