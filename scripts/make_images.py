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


def assistant_background(width, height, band):
    """The assistants' picture: a blue band on the left with a few coins stacked on a
    ledger line, and a pale page on the right where the panels are."""
    deep, light = hexrgb("#1f4e79"), hexrgb("#5b8fc7")
    page_top, page_bottom = hexrgb("#fbfcfe"), hexrgb("#e8eef6")
    gold, gold_edge = hexrgb("#e8c55a"), hexrgb("#9c7a1c")
    coins = [(75, 300 - 14 * i, 34, 9) for i in range(6)]   # centre x, centre y, radii

    def pixel(x, y):
        if x < band:
            for cx, cy, rx, ry in coins:
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    return (gold_edge if d > 0.72 else gold) + (255,)
                # the side of the coin below its face
                if abs(x - cx) <= rx and cy <= y <= cy + 6:
                    return gold_edge + (255,)
            if 312 <= y <= 313 and 20 <= x < band - 20:
                return hexrgb("#c9d8ea") + (255,)
            t = (y / (height - 1)) * 0.8 + (x / band) * 0.2
            return mix(light, deep, t) + (255,)
        if x == band:
            return hexrgb("#16385a") + (255,)
        return mix(page_top, page_bottom, y / (height - 1)) + (255,)

    return pixel


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    # The bottom strip of a window: a soft gradient between a light top rule and a dark one.
    write_png("window_bottom.png", 32, 22, strip("#e9e9ec", "#cfd0d4", "#f8f8fa", "#b5b6bb", 22))
    # The band behind a view's toolbar: a light gradient with a rule below.
    write_png("viewtoolbar_background.png", 32, 34, strip("#f7f7f8", "#dcdde1", None, "#c0c1c6", 34))
    # Behind the assistants' panels (600 x 420): the band on the left, the page on the right.
    write_png("assistant_background.png", 600, 420, assistant_background(600, 420, 150))
