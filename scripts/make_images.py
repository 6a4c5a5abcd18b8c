#!/usr/bin/env python3
"""Draws the interface's own PNG artwork into cocoa/images/ (standard library only).
The PNGs are committed; run this again only to change them."""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cocoa", "images")


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def strip(top, bottom, first_rule, last_rule, height):
    top, bottom = hexrgb(top), hexrgb(bottom)

    def pixel(x, y):
        if y == 0 and first_rule:
            return hexrgb(first_rule) + (255,)
        if y == height - 1 and last_rule:
            return hexrgb(last_rule) + (255,)
        return mix(top, bottom, y / (height - 1)) + (255,)

    return pixel


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    # The bottom strip of a window: a soft gradient between a light top rule and a dark one.
    write_png("window_bottom.png", 32, 22, strip("#e9e9ec", "#cfd0d4", "#f8f8fa", "#b5b6bb", 22))
    # The band behind a view's toolbar: a light gradient with a rule below.
    write_png("viewtoolbar_background.png", 32, 34, strip("#f7f7f8", "#dcdde1", None, "#c0c1c6", 34))
