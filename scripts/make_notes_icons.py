#!/usr/bin/env python3
"""Draws toolbar button images, cocoa/images/vtb_*.png (20 x 20, dark grey on transparent,
standard library only): add, remove, label, calendar and clock of the notes; add an
existing account, sort and actions of the accounts list. The PNGs are
committed; run this again only to change them."""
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
    "vtb_add": on_segments([(10, 3.5, 10, 16.5), (3.5, 10, 16.5, 10)], 2.4),
    "vtb_remove": on_segments([(3.5, 10, 16.5, 10)], 2.4),
    "vtb_label": union(on_segments([(3, 6, 12, 6), (12, 6, 17, 10), (17, 10, 12, 14), (12, 14, 3, 14), (3, 14, 3, 6)],
                                   1.6), ring(12.2, 10, 1.2, 1.2)),
    "vtb_calendar": union(box(3, 4, 17, 17, 1.5), filled(3, 4, 17, 7.5),
                          on_segments([(6.5, 2.5, 6.5, 5), (13.5, 2.5, 13.5, 5)], 1.5),
                          filled(6, 10, 8, 12), filled(9, 10, 11, 12), filled(12, 10, 14, 12),
                          filled(6, 13.5, 8, 15.5), filled(9, 13.5, 11, 15.5)),
    "vtb_clock": union(ring(10, 10, 7, 1.6), on_segments([(10, 10, 10, 5.5), (10, 10, 13.5, 12)], 1.6)),
    # The accounts list's strip: an existing account added, the sort and the actions.
    "vtb_comptes_add": union(box(2.5, 3.5, 12.5, 16.5, 1.4), on_segments([(5, 7, 10, 7), (5, 10, 10, 10),
                                                                          (5, 13, 8, 13)], 1.2),
                             on_segments([(15.5, 8, 15.5, 16), (11.5, 12, 19.5, 12)], 2.0)),
    "vtb_sort_arrow": on_segments([(6, 3.5, 6, 16.5), (6, 3.5, 3, 7), (6, 3.5, 9, 7), (14, 3.5, 14, 16.5),
                                   (14, 16.5, 11, 13), (14, 16.5, 17, 13)], 1.6),
    "vtb_action_arrow": union(ring(10, 10, 4.2, 2.0),
                              on_segments([(10 + 5 * math.cos(a * math.pi / 4), 10 + 5 * math.sin(a * math.pi / 4),
                                            10 + 7.5 * math.cos(a * math.pi / 4), 10 + 7.5 * math.sin(a * math.pi / 4))
                                           for a in range(8)], 2.4)),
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
