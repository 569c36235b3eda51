#!/usr/bin/env python3
"""Finishes the browser build's page once the game is linked.

    finish-page.py SOURCE_FOLDER OUT_FOLDER

In OUT_FOLDER, beside typedrop.js, typedrop.wasm and typedrop.data, it writes:
- typedrop.html and service-worker.js from their templates in SOURCE_FOLDER, with the build's
  version (a hash of every file the page uses) and the unpacked sizes of the game's files, which
  the loading bar counts against (a compressed reply's Content-Length is not the size read);
- typedrop.webmanifest, and the icons it names (icon-192.png, icon-512.png) and favicon.ico,
  drawn here;
- NAME.gz and, when Debian's brotli is installed, NAME.br of the game's files, for a server that
  sends them with their Content-Encoding (scripts/serve-web).
"""
import gzip
import hashlib
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

GAME_FILES = ["typedrop.js", "typedrop.wasm", "typedrop.data"]
ICONS = {"icon-192.png": 192, "icon-512.png": 512}
# The page's files the service worker keeps for offline visits, the page itself first.
PAGE_FILES = ["typedrop.html"] + GAME_FILES + ["typedrop.webmanifest", "favicon.ico"] + list(ICONS)
BACKGROUND = (0x15, 0x17, 0x1C)
TILE = (0xF2, 0xB6, 0x31)
GROUND = (0x3A, 0x3F, 0x4B)


def rounded_box_distance(x, y, half_width, half_height, radius):
    """Signed distance from a point to a rounded box centred on the origin (negative inside)."""
    qx = abs(x) - half_width + radius
    qy = abs(y) - half_height + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def draw_icon(size):
    """The game's icon as RGB rows: a letter tile falling towards the ground, on the page's
    background. Edges are smooth: each shape covers a pixel by its distance from the pixel's
    centre."""
    s = size / 512.0
    angle = math.radians(-12)
    cos, sin = math.cos(angle), math.sin(angle)
    centre = (256 * s, 230 * s)
    tile_half, tile_radius = 150 * s, 40 * s
    # The letter T on the tile: its bar and its stem, in the tile's own frame.
    bar = ((0, -70 * s), 95 * s, 22 * s)
    stem = ((0, 15 * s), 24 * s, 80 * s)
    ground_top = 430 * s
    rows = []
    for py in range(size):
        row = bytearray()
        y = py + 0.5
        for px in range(size):
            x = px + 0.5
            colour = list(BACKGROUND)
            ground = min(max(y - ground_top + 0.5, 0.0), 1.0)
            colour = [c + (g - c) * ground for c, g in zip(colour, GROUND)]
            dx, dy = x - centre[0], y - centre[1]
            lx, ly = dx * cos + dy * sin, -dx * sin + dy * cos
            tile = min(max(0.5 - rounded_box_distance(lx, ly, tile_half, tile_half, tile_radius), 0.0), 1.0)
            if tile > 0:
                colour = [c + (t - c) * tile for c, t in zip(colour, TILE)]
                letter = 0.0
                for (ox, oy), hw, hh in (bar, stem):
                    d = rounded_box_distance(lx - ox, ly - oy, hw, hh, 4 * s)
                    letter = max(letter, min(max(0.5 - d, 0.0), 1.0))
                colour = [c + (b - c) * letter for c, b in zip(colour, BACKGROUND)]
            row += bytes(int(round(c)) for c in colour)
        rows.append(bytes(row))
    return rows


def png(rows, size):
    """An 8-bit RGB PNG of the rows."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(pictures):
    """An ICO holding PNG pictures, given as (size, png bytes)."""
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, data = b"", b""
    for size, picture in pictures:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture), offset + len(data))
        data += picture
    return header + entries + data


def write_if_changed(path, data):
    """Writes the bytes unless the file holds them already, so unchanged files keep their time."""
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def compress(path):
    """Writes path.gz, and path.br where brotli is installed, unless they are newer than path."""
    with open(path, "rb") as f:
        data = f.read()
    if not os.path.isfile(path + ".gz") or os.path.getmtime(path + ".gz") < os.path.getmtime(path):
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
    brotli = shutil.which("brotli")
    if not brotli:
        print(f"finish-page: brotli is not installed; {os.path.basename(path)} has a gzip copy only")
        return
    if not os.path.isfile(path + ".br") or os.path.getmtime(path + ".br") < os.path.getmtime(path):
        subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: finish-page.py SOURCE_FOLDER OUT_FOLDER")
    source, out = sys.argv[1:]
    for name in GAME_FILES:
        if not os.path.isfile(os.path.join(out, name)):
            sys.exit(f"finish-page: {os.path.join(out, name)} is missing: link the game first")

    icons = {}
    for name, size in ICONS.items():
        icons[name] = png(draw_icon(size), size)
        write_if_changed(os.path.join(out, name), icons[name])
    favicon = ico([(size, png(draw_icon(size), size)) for size in (16, 32)])
    write_if_changed(os.path.join(out, "favicon.ico"), favicon)
    manifest = read(os.path.join(source, "typedrop.webmanifest"))
    write_if_changed(os.path.join(out, "typedrop.webmanifest"), manifest)

    page = read(os.path.join(source, "typedrop.html")).decode()
    worker = read(os.path.join(source, "service-worker.js")).decode()
    version = hashlib.sha256()
    for part in [page.encode(), worker.encode(), manifest, favicon] + [icons[n] for n in ICONS] + [
            read(os.path.join(out, n)) for n in GAME_FILES]:
        version.update(hashlib.sha256(part).digest())
    version = version.hexdigest()[:16]
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in GAME_FILES}

    page = page.replace("@TYPEDROP_VERSION@", version).replace("@TYPEDROP_FILE_SIZES@", json.dumps(sizes))
    worker = worker.replace("@TYPEDROP_VERSION@", version).replace("@TYPEDROP_PAGE_FILES@", json.dumps(PAGE_FILES))
    for text in (page, worker):
        if "@TYPEDROP_" in text:
            sys.exit("finish-page: a template names a value this script does not fill: " +
                     text[text.index("@TYPEDROP_"):].split("@")[1])
    write_if_changed(os.path.join(out, "typedrop.html"), page.encode())
    write_if_changed(os.path.join(out, "service-worker.js"), worker.encode())
    for name in GAME_FILES:
        compress(os.path.join(out, name))
    print(f"finish-page: build {version}")


if __name__ == "__main__":
    main()
