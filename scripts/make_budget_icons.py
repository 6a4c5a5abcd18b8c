#!/usr/bin/env python3
"""Draws toolbar button images, cocoa/images/vtb_*.png (20 x 20, dark grey on transparent,
standard library only): the budget page's copy buttons, note buttons and formula bar,
and the report pages' "Ajuster les colonnes et les lignes". The PNGs are committed; run
this again only to change them."""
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


def arrow(tip, tail, y=10.0, head=4.0):
    side = 1 if tip < tail else -1
    return on_segments([(tail, y, tip, y), (tip, y, tip + side * head, y - head), (tip, y, tip + side * head, y + head)],
                       2.0)


def note():
    return union(on_segments([(4, 3, 12, 3), (12, 3, 16, 7), (16, 7, 16, 17), (16, 17, 4, 17), (4, 17, 4, 3),
                              (12, 3, 12, 7), (12, 7, 16, 7)], 1.4),
                 on_segments([(6.5, 10, 13.5, 10), (6.5, 13, 13.5, 13)], 1.1))


ICONS = {
    "vtb_budget_copy_maxleft": union(arrow(6, 17), on_segments([(3, 4, 3, 16)], 2.0)),
    "vtb_budget_copy_left": arrow(4, 16),
    "vtb_budget_copy_right": arrow(16, 4),
    "vtb_budget_copy_maxright": union(arrow(14, 3), on_segments([(17, 4, 17, 16)], 2.0)),
    "vtb_smallNote": note(),
    "vtb_smallNote_remove": union(on_segments([(3, 3, 10, 3), (10, 3, 13, 6), (13, 6, 13, 9), (3, 3, 3, 15),
                                               (3, 15, 9, 15), (10, 3, 10, 6), (10, 6, 13, 6)], 1.3),
                                  on_segments([(11.5, 11.5, 17.5, 17.5), (17.5, 11.5, 11.5, 17.5)], 1.8)),
    "vtb_formula_fx": union(on_segments([(9, 4, 7.5, 3.5), (7.5, 3.5, 6, 5), (6, 5, 6, 16), (3.5, 8.5, 8.5, 8.5)],
                                        1.6),
                            on_segments([(10.5, 9, 17, 16), (17, 9, 10.5, 16)], 1.6)),
    "vtb_formula_ok": on_segments([(3.5, 10.5, 8, 15), (8, 15, 16.5, 5)], 2.4),
    "vtb_formula_cancel": on_segments([(4.5, 4.5, 15.5, 15.5), (15.5, 4.5, 4.5, 15.5)], 2.4),
    "vtb_table_default_presentation": union(box(3, 4, 17, 16, 1.4),
                                            on_segments([(3, 8, 17, 8), (3, 12, 17, 12), (8, 4, 8, 16),
                                                         (12.5, 4, 12.5, 16)], 1.0)),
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
