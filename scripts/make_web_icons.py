#!/usr/bin/env python3
"""Draws the bank web-site page's button images, cocoa/images/vtb_*.png (20 x 20, dark grey
on transparent, with the helpers of icon_drawing.py): home, remember, reload,
stop, login, balance, text larger and smaller, browser. The PNGs are committed; run this
again only to change them."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_drawing import box, filled, on_segments, ring, union, write_icons  # noqa: E402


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


ICONS = {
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
    "vtb_colors_arrow": union(filled(3, 4, 7, 8), filled(8, 4, 12, 8), filled(3, 9, 7, 13), filled(8, 9, 12, 13),
                              on_segments([(14, 8, 16, 10.5), (16, 10.5, 18, 8)], 1.3)),
    "vtb_search": union(ring(8.5, 8.5, 5, 1.6), on_segments([(12.3, 12.3, 17, 17)], 2.2)),
    "vtb_search_next": union(ring(7.5, 7.5, 4.3, 1.5), on_segments([(10.8, 10.8, 14, 14), (13, 16.5, 17.5, 16.5),
                                                                    (15.5, 14.5, 17.5, 16.5), (15.5, 18.5, 17.5, 16.5)],
                                                                   1.5)),
    "vtb_search_no": union(ring(8.5, 8.5, 5, 1.6), on_segments([(12.3, 12.3, 17, 17), (5.5, 5.5, 11.5, 11.5)], 1.8)),
    "vtb_consultation_encours": union(box(2.5, 5, 17.5, 15, 1.4), filled(2.5, 7, 17.5, 9),
                                      on_segments([(5, 12.5, 9, 12.5)], 1.4)),
    "vtb_pointage_encours": union(box(2.5, 5, 17.5, 15, 1.4), filled(2.5, 7, 17.5, 9),
                                  on_segments([(9, 12, 11.5, 14), (11.5, 14, 16, 10)], 1.5)),
    "vtb_download_releve": union(on_segments([(5, 2.5, 12, 2.5), (12, 2.5, 15, 5.5), (15, 5.5, 15, 17.5),
                                              (15, 17.5, 5, 17.5), (5, 17.5, 5, 2.5)], 1.3),
                                 on_segments([(10, 6, 10, 14), (7, 11, 10, 14), (13, 11, 10, 14)], 1.5)),
    "vtb_web_browser": union(ring(10, 10, 7, 1.4), on_segments([(3, 10, 17, 10)], 1.2),
                             arc(10, 10, 3.2, 1.2, 0, 360)),
}

if __name__ == "__main__":
    write_icons(ICONS)
