#!/usr/bin/env python3
"""Draws the statements page's toolbar images, cocoa/images/vtb_*.png (20 x 20, dark grey on
transparent, standard library only): the PDF statement pull-down (a page with a folded
corner and a small arrow) and the table's default presentation (a grid with its columns
fitted). The PNGs are committed; run this again only to change them."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cocoa", "images")
SIZE = 20
INK = (0x40, 0x40, 0x44)
SAMPLES = 4


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def on_segments(segments, width):
    return lambda x, y: any(segment_distance(x, y, *s) <= width / 2 for s in segments)


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def box(left, top, right, bottom, width):
    return on_segments([(left, top, right, top), (right, top, right, bottom), (right, bottom, left, bottom),
                        (left, bottom, left, top)], width)


def filled(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


ICONS = {
    "vtb_releve_arrow": union(on_segments([(3.5, 2.5, 10.5, 2.5), (10.5, 2.5, 14.5, 6.5), (14.5, 6.5, 14.5, 17.5),
                                           (14.5, 17.5, 3.5, 17.5), (3.5, 17.5, 3.5, 2.5), (10.5, 2.5, 10.5, 6.5),
                                           (10.5, 6.5, 14.5, 6.5)], 1.4),
                              on_segments([(6, 10, 12, 10), (6, 13, 12, 13)], 1.2),
                              lambda x, y: 13.5 <= y <= 17.5 and abs(x - 17.5) <= (17.5 - y) * 0.75 + 0.2 and x >= 15),
    "vtb_table_default_presentation": union(box(2.5, 3.5, 17.5, 16.5, 1.4),
                                            on_segments([(2.5, 7.5, 17.5, 7.5), (2.5, 12, 17.5, 12),
                                                         (7.5, 3.5, 7.5, 16.5), (12.5, 3.5, 12.5, 16.5)], 1.2)),
}


def png(rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    for name, shape in ICONS.items():
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                hits = sum(shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                row += [*INK, round(255 * hits / SAMPLES ** 2)]
            rows.append(row)
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(png(rows))


if __name__ == "__main__":
    main()
