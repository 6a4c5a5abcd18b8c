#!/usr/bin/env python3
"""Draws the program's icon, shell/data/zebmoney.png (128 x 128, standard library only):
a blue ledger page with three lines and a gold coin. The PNG is committed; run this
again only to change it."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "data", "zebmoney.png")
SIZE = 128


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def blend(under, over, alpha):
    return tuple(round(under[i] * (1 - alpha) + over[i] * alpha) for i in range(3))


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    if not inside_rounded(px, py, 10, 14, 118, 114, 14):
        return (0, 0, 0, 0)
    t = (py - 14) / 100
    colour = blend((0x3D, 0x7C, 0xC9), (0x1F, 0x4F, 0x8F), t)
    for left, top, width, alpha in ((22, 30, 84, 0.9), (22, 50, 56, 0.7), (22, 66, 64, 0.7), (22, 82, 40, 0.7)):
        if inside_rounded(px, py, left, top, left + width, top + 9, 3):
            colour = blend(colour, (255, 255, 255), alpha)
    d = math.hypot(px - 94, py - 88)
    if d <= 20:
        colour = (0xB8, 0x86, 0x0B) if d > 17 else (0xF2, 0xC2, 0x30)
        # a euro sign: an open ring and two bars
        angle = math.degrees(math.atan2(py - 88, px - 94))
        if 8 <= d <= 11.5 and not -40 < angle < 40:
            colour = (0x7A, 0x56, 0x00)
        if 81 <= px <= 97 and (84 <= py <= 86 or 90 <= py <= 92):
            colour = (0x7A, 0x56, 0x00)
    return colour + (255,)


def main():
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(OUT, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
