#!/usr/bin/env python3
"""Draws toolbar button images, cocoa/images/vtb_*.png (20 x 20, dark grey on transparent,
standard library only): the budget page's copy buttons, note buttons and formula bar.
The report pages' "Ajuster les colonnes et les lignes" comes from make_releves_icons.py.
The PNGs are committed; run this again only to change them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_drawing import on_segments, union, write_icons  # noqa: E402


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
}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
