#!/usr/bin/env python3
"""Draws the bank web-site page's button images, cocoa/images/vtb_*.png (20 x 20, dark grey
on transparent, with the drawing helpers of make_notes_icons.py): home, remember, reload,
stop, login, balance, text larger and smaller, browser. The PNGs are committed; run this
again only to change them."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_notes_icons as icons  # noqa: E402
from make_notes_icons import box, filled, on_segments, ring, union  # noqa: E402


def arc(cx, cy, radius, width, start, end):
    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        in_range = start <= angle <= end if start <= end else angle >= start or angle <= end
        return in_range and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2
    return inside


def letter_a(left, bottom, height, width):
    top = bottom - height
    mid = left + 0.45 * height
    return on_segments([(left, bottom, mid, top), (mid, top, left + 0.9 * height, bottom),
                        (left + 0.22 * height, bottom - 0.38 * height, left + 0.68 * height, bottom - 0.38 * height)],
                       width)


icons.ICONS = {
    "vtb_web_home": on_segments([(3, 10, 10, 3.5), (10, 3.5, 17, 10), (5, 9, 5, 16.5), (5, 16.5, 15, 16.5),
                                 (15, 16.5, 15, 9), (8.5, 16.5, 8.5, 12), (8.5, 12, 11.5, 12), (11.5, 12, 11.5, 16.5)],
                                1.5),
    "vtb_remember": union(on_segments([(5, 3, 15, 3), (15, 3, 15, 17), (15, 17, 10, 13), (10, 13, 5, 17),
                                       (5, 17, 5, 3)], 1.5)),
    "vtb_web_reload": union(arc(10, 10, 6, 1.7, 60, 360), on_segments([(16, 10, 13.5, 7.5), (16, 10, 18.3, 7.2)],
                                                                       1.7)),
    "vtb_web_stop": union(ring(10, 10, 7, 1.5), on_segments([(7, 7, 13, 13), (13, 7, 7, 13)], 1.8)),
    "vtb_web_login": union(ring(10, 6.5, 3.2, 1.5), arc(10, 17.5, 6, 1.5, 0, 180)),
    "vtb_web_solde": union(box(2.5, 5, 17.5, 15, 1.4), on_segments([(5, 12, 8, 12), (10, 12, 15, 12)], 1.4),
                           filled(4.5, 7, 8.5, 9)),
    "vtb_web_increase": union(letter_a(2, 16, 10, 1.5), on_segments([(15, 4, 15, 10), (12, 7, 18, 7)], 1.5)),
    "vtb_web_decrease": union(letter_a(2, 16, 10, 1.5), on_segments([(12, 7, 18, 7)], 1.5)),
    "vtb_web_browser": union(ring(10, 10, 7, 1.4), on_segments([(3, 10, 17, 10)], 1.2),
                             arc(10, 10, 3.2, 1.2, 0, 360)),
}

if __name__ == "__main__":
    icons.main()
