#!/usr/bin/env python3
"""Draws the game's desktop icon, a lion's face, as a 64x64 PNG (dist/prowl.png)."""
import math
import struct
import sys
import zlib

SIZE = 64


def colour_at(x, y):
    cx = cy = (SIZE - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    mane = 29 + 2.5 * math.sin(a * 9)  # a ragged mane
    if r > mane:
        return (0, 0, 0, 0)
    if r > 19:
        return (150, 78, 28, 255)
    # Ears on the mane's edge, the face, a muzzle, eyes and a nose.
    for ex in (-12, 12):
        if math.hypot(dx - ex, dy + 15) < 5:
            return (120, 60, 22, 255)
    if math.hypot(dx - 7, dy + 4) < 2.6 or math.hypot(dx + 7, dy + 4) < 2.6:
        return (30, 20, 10, 255)
    if abs(dx) < 4 - (dy - 4) * 0.6 and 3 < dy < 8:
        return (70, 35, 20, 255)
    if math.hypot(dx, (dy - 9) * 1.3) < 9:
        return (240, 214, 160, 255)
    return (214, 160, 72, 255)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "dist/prowl.png"
    rows = b"".join(b"\0" + bytes(c for x in range(SIZE) for c in colour_at(x, y)) for y in range(SIZE))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
