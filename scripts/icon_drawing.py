"""Drawing helpers shared by the make_*_icons.py and make_*_images.py scripts (standard
library only): shapes are predicates on a point, rendered with 4 x 4 samples per pixel
into RGBA PNGs under cocoa/images/."""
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


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_icons(icons):
    """Writes each shape as a SIZE x SIZE image, INK on transparent."""
    for name, shape in icons.items():
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                hits = sum(shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                row += [*INK, round(255 * hits / SAMPLES ** 2)]
            rows.append(row)
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(png(SIZE, SIZE, rows))
