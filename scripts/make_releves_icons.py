#!/usr/bin/env python3
"""Draws the statements page's toolbar images, cocoa/images/vtb_*.png (20 x 20, dark grey on
transparent, standard library only): the PDF statement pull-down (a page with a folded
corner and a small arrow) and the table's default presentation (a grid with its columns
fitted). The PNGs are committed; run this again only to change them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_drawing import box, on_segments, union, write_icons  # noqa: E402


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


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
