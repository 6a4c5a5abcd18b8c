#!/usr/bin/env python3
"""Draws the artwork of the group cash flow and of the schedule, cocoa/images/*.png
(standard library only): the toolbar buttons of the cash flow (20 x 20, dark grey on
transparent: horizontal and vertical zooms, previous and next period), the background of
its amount axis (80 x 16) and the schedule's item icons (16 x 16, in colour). The PNGs
are committed; run this again only to change them."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_drawing import INK, OUT, SAMPLES, on_segments, png, union  # noqa: E402

GREEN = (0x2E, 0x8B, 0x3A)
RED = (0xC6, 0x28, 0x28)
ORANGE = (0xE8, 0x8A, 0x10)
WHITE = (0xFF, 0xFF, 0xFF)


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def triangle(ax, ay, bx, by, cx, cy):
    def inside(x, y):
        d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
        d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


# One colour per layer, later layers over earlier ones.
TOOLBAR = {
    "vtb_zoom_hor_down": [(INK, on_segments([(2.5, 10, 17.5, 10), (2.5, 6, 2.5, 14), (17.5, 6, 17.5, 14),
                                             (6.5, 10, 9, 7.5), (6.5, 10, 9, 12.5),
                                             (13.5, 10, 11, 7.5), (13.5, 10, 11, 12.5)], 1.6))],
    "vtb_zoom_hor_up": [(INK, on_segments([(3, 10, 17, 10), (3, 10, 6, 7), (3, 10, 6, 13),
                                           (17, 10, 14, 7), (17, 10, 14, 13)], 1.6))],
    "vtb_zoom_vert_down": [(INK, on_segments([(10, 2.5, 10, 17.5), (6, 2.5, 14, 2.5), (6, 17.5, 14, 17.5),
                                              (10, 6.5, 7.5, 9), (10, 6.5, 12.5, 9),
                                              (10, 13.5, 7.5, 11), (10, 13.5, 12.5, 11)], 1.6))],
    "vtb_zoom_vert_up": [(INK, on_segments([(10, 3, 10, 17), (10, 3, 7, 6), (10, 3, 13, 6),
                                            (10, 17, 7, 14), (10, 17, 13, 14)], 1.6))],
    "vtb_nav_previous": [(INK, triangle(5, 10, 14, 4, 14, 16))],
    "vtb_nav_next": [(INK, triangle(15, 10, 6, 4, 6, 16))],
}

ICONS = {
    "icon_echeancier_seilPos": [(GREEN, union(triangle(8, 1.5, 2.5, 8, 13.5, 8), on_segments([(8, 7, 8, 12)], 3.2))),
                                (INK, on_segments([(1.5, 14.5, 14.5, 14.5)], 1.4))],
    "icon_echeancier_seilNeg": [(INK, on_segments([(1.5, 1.5, 14.5, 1.5)], 1.4)),
                                (RED, union(triangle(8, 14.5, 2.5, 8, 13.5, 8), on_segments([(8, 4, 8, 9)], 3.2)))],
    "icon_echeancier_alert": [(ORANGE, triangle(8, 1, 0.8, 14.8, 15.2, 14.8)),
                              (WHITE, union(on_segments([(8, 5.5, 8, 10)], 1.8), disc(8, 12.6, 1.1)))],
    "icon_echeancier_montantPos": [(GREEN, disc(8, 8, 7)),
                                   (WHITE, on_segments([(8, 4, 8, 12), (4, 8, 12, 8)], 2))],
    "icon_echeancier_montantNeg": [(RED, disc(8, 8, 7)), (WHITE, on_segments([(4, 8, 12, 8)], 2))],
}


def render(size, layers):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = a = 0.0
            for colour, shape in layers:
                hits = sum(shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES)) / SAMPLES ** 2
                # "over" compositing, premultiplied
                r = colour[0] * hits + r * (1 - hits)
                g = colour[1] * hits + g * (1 - hits)
                b = colour[2] * hits + b * (1 - hits)
                a = hits + a * (1 - hits)
            if a > 0:
                row += [round(r / a), round(g / a), round(b / a), round(255 * a)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def rule_background():
    # A light grey that darkens a little toward the curves, and a line at the right edge.
    width, height = 80, 16
    rows = []
    for _ in range(height):
        row = []
        for x in range(width):
            v = 0xF2 - (x * 0x12) // (width - 1)
            if x == width - 1:
                v = 0xA8
            row += [v, v, v + 2 if v < 0xFE else v, 0xFF]
        rows.append(row)
    return width, height, rows


def main():
    for name, layers in TOOLBAR.items():
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(png(20, 20, render(20, layers)))
    for name, layers in ICONS.items():
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(png(16, 16, render(16, layers)))
    width, height, rows = rule_background()
    with open(os.path.join(OUT, "picture_treso_rule_bkg.png"), "wb") as out:
        out.write(png(width, height, rows))


if __name__ == "__main__":
    main()
