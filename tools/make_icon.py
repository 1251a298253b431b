#!/usr/bin/env python3
"""Draws the sample game's 32 x 32 window icon (a moon over a moor) and writes it as an RGBA PNG.

    python3 tools/make_icon.py data/system/brindlemoor.png
"""
import math
import struct
import sys
import zlib

SIZE = 32


def pixel(x, y):
    cx, cy = x + 0.5, y + 0.5
    # Rounded square: transparent outside a corner radius of 6.
    r = 6.0
    dx = max(r - cx, 0.0, cx - (SIZE - r))
    dy = max(r - cy, 0.0, cy - (SIZE - r))
    if dx * dx + dy * dy > r * r:
        return (0, 0, 0, 0)
    # Two rolling hills in front of a dusk sky.
    near = 22.0 + 3.0 * math.sin(cx / 5.0)
    far = 18.0 + 2.5 * math.sin(cx / 4.0 + 2.0)
    if cy > near:
        return (46, 92, 52, 255)
    if cy > far:
        return (92, 128, 74, 255)
    # A crescent moon: a disc with a smaller one taken out of it.
    if (cx - 21.0) ** 2 + (cy - 10.0) ** 2 < 25.0 and (cx - 23.0) ** 2 + (cy - 8.5) ** 2 >= 16.0:
        return (246, 226, 140, 255)
    t = cy / far
    return (int(40 + 70 * t), int(32 + 40 * t), int(96 + 40 * t), 255)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\0" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
