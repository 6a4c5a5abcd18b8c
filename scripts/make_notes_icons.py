#!/usr/bin/env python3
"""Draws toolbar button images, cocoa/images/vtb_*.png (20 x 20, dark grey on transparent,
standard library only): add, remove, label, calendar and clock of the notes; add an
existing account, sort and actions of the accounts list. The PNGs are
committed; run this again only to change them."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_drawing import box, filled, on_segments, ring, union, write_icons  # noqa: E402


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


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
