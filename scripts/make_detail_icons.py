#!/usr/bin/env python3
"""Draws the detail pages' button images, cocoa/images/vtb_*.png (20 x 20, dark grey on
transparent, with the shared drawing helpers): the criteria (a funnel), the new
window, the notes pull-down (a sheet with a folded corner) and the attachments pull-down
(a paper clip). The PNGs are committed; run this again only to change them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icon_drawing as icons  # noqa: E402

ICONS = {
    "vtb_detail_selection": icons.on_segments([(3, 4, 17, 4), (17, 4, 11.5, 10.5), (11.5, 10.5, 11.5, 16.5),
                                               (11.5, 16.5, 8.5, 15), (8.5, 15, 8.5, 10.5), (8.5, 10.5, 3, 4)], 1.5),
    "vtb_detail_newWindow": icons.union(icons.box(2.5, 5, 14, 16.5, 1.4), icons.filled(2.5, 5, 14, 7.5),
                                        icons.on_segments([(15.5, 1.5, 15.5, 7.5), (12.5, 4.5, 18.5, 4.5)], 1.6)),
    "vtb_smallNote_arrow": icons.union(
        icons.on_segments([(4, 3, 12.5, 3), (12.5, 3, 16, 6.5), (16, 6.5, 16, 17), (16, 17, 4, 17), (4, 17, 4, 3),
                           (12.5, 3, 12.5, 6.5), (12.5, 6.5, 16, 6.5)], 1.4),
        icons.on_segments([(6.5, 9.5, 13.5, 9.5), (6.5, 12.5, 13.5, 12.5)], 1.2)),
    "vtb_enclosure_arrow": icons.on_segments([(12.5, 6, 12.5, 14), (12.5, 14, 10, 16.5), (10, 16.5, 7.5, 14),
                                              (7.5, 14, 7.5, 4.5), (7.5, 4.5, 9.25, 2.75), (9.25, 2.75, 11, 4.5),
                                              (11, 4.5, 11, 13), (11, 13, 9, 13), (9, 13, 9, 6)], 1.3),
}

if __name__ == "__main__":
    icons.write_icons(ICONS)
