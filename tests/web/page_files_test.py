"""The browser build's page files and its server, without a browser: what finish-page.py writes
beside the game's files, and what scripts/serve-web sends (only the page's files, precompressed
copies with their Content-Encoding, cache headers, localhost unless --lan)."""
import gzip
import http.client
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import types
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE = os.path.join(ROOT, "app", "web")
FINISH = os.path.join(SOURCE, "finish-page.py")


def load_server():
    """The server script as a module: its file has no .py ending to import it by."""
    path = os.path.join(ROOT, "scripts", "serve-web")
    module = types.ModuleType("serve_web")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


def finish(folder):
    subprocess.run([sys.executable, FINISH, SOURCE, folder], check=True, capture_output=True)


def make_build(folder, wasm=b"\0asm" + bytes(range(256)) * 400):
    """A build folder with small stand-ins for the game's files, finished."""
    files = {"typedrop.js": b"var game = 1;\n" * 300, "typedrop.wasm": wasm, "typedrop.data": b"content " * 2000}
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    finish(folder)
    return files


def read(path):
    with open(path, "rb") as f:
        return f.read()


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


class FinishedPageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.files = make_build(self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def page(self):
        return read(os.path.join(self.folder, "typedrop.html")).decode()

    def version(self, text):
        return re.search(r"VERSION = '([0-9a-f]+)'", text).group(1)

    def test_page_and_worker_name_the_same_build_and_the_real_sizes(self):
        page = self.page()
        worker = read(os.path.join(self.folder, "service-worker.js")).decode()
        self.assertNotIn("@TYPEDROP_", page)
        self.assertNotIn("@TYPEDROP_", worker)
        self.assertEqual(self.version(page), self.version(worker))
        sizes = json.loads(re.search(r"FILE_SIZES = (\{.*?\});", page).group(1))
        self.assertEqual(sizes, {name: len(data) for name, data in self.files.items()})
        kept = json.loads(re.search(r"PAGE_FILES = (\[.*?\]);", worker).group(1))
        manifest = json.loads(read(os.path.join(self.folder, "typedrop.webmanifest")))
        for name in ["typedrop.html", "favicon.ico", *self.files, *(icon["src"] for icon in manifest["icons"])]:
            self.assertIn(name, kept)
            self.assertTrue(os.path.isfile(os.path.join(self.folder, name)), name)

    def test_a_new_game_build_is_a_new_version(self):
        before = self.version(self.page())
        finish(self.folder)
        self.assertEqual(self.version(self.page()), before, "the same files gave another version")
        make_build(self.folder, wasm=b"\0asm another build")
        self.assertNotEqual(self.version(self.page()), before)

    def test_icons_have_the_sizes_the_manifest_names(self):
        manifest = json.loads(read(os.path.join(self.folder, "typedrop.webmanifest")))
        self.assertEqual(manifest["orientation"], "portrait")
        self.assertTrue(manifest["theme_color"])
        self.assertEqual(sorted(icon["sizes"] for icon in manifest["icons"]), ["192x192", "512x512"])
        for icon in manifest["icons"]:
            size = int(icon["sizes"].split("x")[0])
            self.assertEqual(png_size(read(os.path.join(self.folder, icon["src"]))), (size, size))
        favicon = read(os.path.join(self.folder, "favicon.ico"))
        reserved, kind, count = struct.unpack("<HHH", favicon[:6])
        self.assertEqual((reserved, kind), (0, 1))
        for i in range(count):
            width, _, _, _, _, _, length, offset = struct.unpack("<BBBBHHII", favicon[6 + 16 * i:22 + 16 * i])
            self.assertEqual(png_size(favicon[offset:offset + length])[0], width)

    def test_compressed_copies_unpack_to_the_files(self):
        for name, data in self.files.items():
            self.assertEqual(gzip.decompress(read(os.path.join(self.folder, name + ".gz"))), data, name)
            if shutil.which("brotli"):
                unpacked = subprocess.run(["brotli", "-d", "-c", os.path.join(self.folder, name + ".br")],
                                          check=True, capture_output=True).stdout
                self.assertEqual(unpacked, data, name)


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.serve_web = load_server()
        cls.folder = tempfile.mkdtemp()
        cls.files = make_build(cls.folder)
        # Files in the folder that are no part of the page.
        with open(os.path.join(cls.folder, "CMakeCache.txt"), "w") as f:
            f.write("private")
        os.mkdir(os.path.join(cls.folder, "CMakeFiles"))
        cls.server = cls.serve_web.make_server(cls.folder, 0, lan=False, quiet=True)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.folder)

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_listens_on_localhost_unless_asked_for_the_network(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")
        lan = self.serve_web.make_server(self.folder, 0, lan=True, quiet=True)
        try:
            self.assertEqual(lan.server_address[0], "0.0.0.0")
        finally:
            lan.server_close()

    def test_serves_only_the_page_files(self):
        cases = [
            ("/typedrop.html?measure&density=2", 200),
            ("/service-worker.js", 200),
            ("/typedrop.webmanifest", 200),
            ("/favicon.ico", 200),
            ("/", 302),
            ("/CMakeCache.txt", 404),
            ("/CMakeFiles/", 404),
            ("/../typedrop.html", 404),
            ("/%2e%2e/etc/passwd", 404),
            ("/typedrop.wasm.gz", 404),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, status)
                self.assertNotIn(b"CMakeCache", body)
        response, _ = self.get("/")
        self.assertEqual(response.getheader("Location"), "/typedrop.html")

    def test_sends_the_copy_the_browser_accepts(self):
        have_brotli = os.path.isfile(os.path.join(self.folder, "typedrop.wasm.br"))
        cases = [
            ("gzip, deflate, br", "br" if have_brotli else "gzip"),
            ("gzip", "gzip"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("", None),
            ("identity", None),
        ]
        for accepted, encoding in cases:
            for name, data in self.files.items():
                with self.subTest(accepted=accepted, name=name):
                    response, body = self.get("/" + name, {"Accept-Encoding": accepted})
                    self.assertEqual(response.status, 200)
                    self.assertEqual(response.getheader("Content-Encoding"), encoding)
                    self.assertEqual(int(response.getheader("Content-Length")), len(body))
                    self.assertIn("Accept-Encoding", response.getheader("Vary"))
                    if encoding == "gzip":
                        body = gzip.decompress(body)
                    elif encoding == "br":
                        body = subprocess.run(["brotli", "-d", "-c"], input=body, check=True,
                                              capture_output=True).stdout
                    self.assertEqual(body, data)
        response, _ = self.get("/typedrop.wasm")
        self.assertEqual(response.getheader("Content-Type"), "application/wasm")

    def test_cache_headers_and_revalidation(self):
        response, _ = self.get("/typedrop.html")
        self.assertEqual(response.getheader("Cache-Control"), "no-cache")
        etag = response.getheader("ETag")
        self.assertTrue(etag)
        again, body = self.get("/typedrop.html", {"If-None-Match": etag})
        self.assertEqual((again.status, body), (304, b""))
        response, _ = self.get("/icon-512.png")
        self.assertIn("max-age=", response.getheader("Cache-Control"))
        response, body = self.get("/typedrop.data", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))


if __name__ == "__main__":
    unittest.main()
