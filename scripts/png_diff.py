#!/usr/bin/env python3
"""Compares two folders of PNG frames picture by picture (8-bit RGB/RGBA, as the game
writes them): prints, per file, how many pixels differ and the largest channel
difference, and exits 1 when any picture differs by more than the tolerance."""
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def compare(a, b):
    wa, ha, ca, ra = read_png(a)
    wb, hb, cb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return None
    differing, largest = 0, 0
    for la, lb in zip(ra, rb):
        for x in range(wa):
            d = max(abs(la[x * ca + k] - lb[x * cb + k]) for k in range(3))
            if d:
                differing += 1
                largest = max(largest, d)
    return differing, largest, wa * ha


def main():
    if len(sys.argv) < 3:
        print("usage: png_diff.py BEFORE_DIR AFTER_DIR [MAX_DIFFERING_PIXELS]")
        return 2
    before, after = sys.argv[1], sys.argv[2]
    allowed = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    worst = 0
    for name in sorted(os.listdir(before)):
        if not name.endswith(".png"):
            continue
        other = os.path.join(after, name)
        if not os.path.exists(other):
            print(f"{name}: missing from {after}")
            worst = max(worst, allowed + 1)
            continue
        r = compare(os.path.join(before, name), other)
        if r is None:
            print(f"{name}: sizes differ")
            worst = max(worst, allowed + 1)
            continue
        differing, largest, total = r
        print(f"{name}: {differing} of {total} pixels differ, largest channel difference {largest}")
        worst = max(worst, differing)
    return 1 if worst > allowed else 0


if __name__ == "__main__":
    sys.exit(main())
