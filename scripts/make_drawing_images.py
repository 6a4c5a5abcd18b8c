#!/usr/bin/env python3
"""Draws the stock looks' and the print preview's artwork into cocoa/images/ (standard
library only): the table header backgrounds, the list disclosure triangles and the
preview toolbar's seven images. The PNGs are committed; run this again only to change
them."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cocoa", "images")



def write(path, w, h, px):
    # px(x,y) -> (r,g,b,a)
    raw=b''
    for y in range(h):
        raw+=b'\0'+b''.join(bytes(px(x,y)) for x in range(w))
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    data=b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,6,0,0,0))+chunk(b'IDAT',zlib.compress(raw,9))+chunk(b'IEND',b'')
    open(path,'wb').write(data)
def lerp(a,b,t): return int(round(a+(b-a)*t))
def inside_tri(px,py,tri):
    (x1,y1),(x2,y2),(x3,y3)=tri
    def s(ax,ay,bx,by,cx,cy): return (ax-cx)*(by-cy)-(bx-cx)*(ay-cy)
    d1=s(px,py,x1,y1,x2,y2); d2=s(px,py,x2,y2,x3,y3); d3=s(px,py,x3,y3,x1,y1)
    neg=(d1<0)or(d2<0)or(d3<0); pos=(d1>0)or(d2>0)or(d3>0)
    return not(neg and pos)
def tri_img(path,tri,col=(0x55,0x55,0x55)):
    def px(x,y):
        n=0
        for i in range(4):
            for j in range(4):
                if inside_tri(x+(i+.5)/4,y+(j+.5)/4,tri): n+=1
        return (*col,int(255*n/16))
    write(path,12,12,px)


def inside_shape(kind, p, X, Y):
    if kind == "tri":
        return inside_tri(X, Y, p)
    if kind == "rect":
        return p[0] <= X <= p[2] and p[1] <= Y <= p[3]
    if kind == "ring":
        r = math.hypot(X - p[0], Y - p[1])
        return p[2] - p[3] <= r <= p[2]
    (x1, y1, x2, y2, w) = p
    dx, dy = x2 - x1, y2 - y1
    t = max(0, min(1, ((X - x1) * dx + (Y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(X - x1 - t * dx, Y - y1 - t * dy) <= w / 2


def render(path, shapes, size=24):
    def px(x, y):
        best = (0, 0, 0, 0)
        for kind, p, col in shapes:
            n = sum(1 for i in range(4) for j in range(4) if inside_shape(kind, p, x + (i + .5) / 4, y + (j + .5) / 4))
            if n and n * 16 >= best[3]:
                best = (*col, max(best[3], int(255 * n / 16)))
        return best
    write(path, size, size, px)


def main():
    d = OUT
    def colhdr(top, bot, line):
        def px(x, y):
            if y == 19 or x == 15:
                return (*line, 255)
            t = y / 18
            return (lerp(top[0], bot[0], t), lerp(top[1], bot[1], t), lerp(top[2], bot[2], t), 255)
        return px
    def rowhdr(left, right, line):
        def px(x, y):
            if x == 19 or y == 15:
                return (*line, 255)
            t = x / 18
            return (lerp(left[0], right[0], t), lerp(left[1], right[1], t), lerp(left[2], right[2], t), 255)
        return px
    def corner(x, y):
        if x == 19 or y == 19:
            return (0x99, 0x99, 0x99, 255)
        v = lerp(0xF2, 0xD6, (x + y) / 36)
        return (v, v, v, 255)
    grey, hilite = ((0xF7,) * 3, (0xDC,) * 3, (0x99,) * 3), ((0xD6, 0xE4, 0xF7), (0xA9, 0xC3, 0xE8), (0x6F, 0x8F, 0xBF))
    write(d + "/table_column_header_bkg.png", 16, 20, colhdr(*grey))
    write(d + "/table_hilited_column_header_bkg.png", 16, 20, colhdr(*hilite))
    write(d + "/table_row_header_bkg.png", 20, 16, rowhdr(*grey))
    write(d + "/table_hilited_row_header_bkg.png", 20, 16, rowhdr(*hilite))
    write(d + "/table_topleft_header_bkg.png", 20, 20, corner)
    tri_img(d + "/list_disclosure_open.png", ((1.5, 3.5), (10.5, 3.5), (6, 9.5)))
    tri_img(d + "/list_disclosure_closed.png", ((3.5, 1.5), (3.5, 10.5), (9.5, 6)))
    g, b = (0x40, 0x48, 0x55), (0x2a, 0x6c, 0xd6)
    render(d + "/tb_page_first.png", [("rect", (5, 5, 7.5, 19), g), ("tri", ((19, 5), (19, 19), (8.5, 12)), g)])
    render(d + "/tb_page_last.png", [("rect", (16.5, 5, 19, 19), g), ("tri", ((5, 5), (5, 19), (15.5, 12)), g)])
    render(d + "/tb_page_previous.png", [("tri", ((17, 5), (17, 19), (6, 12)), g)])
    render(d + "/tb_page_next.png", [("tri", ((7, 5), (7, 19), (18, 12)), g)])
    lens = [("ring", (10, 10, 7, 2), g), ("line", (15, 15, 21, 21, 3), g), ("rect", (6.5, 9, 13.5, 11), b)]
    render(d + "/tb_zoom_in.png", lens + [("rect", (9, 6.5, 11, 13.5), b)])
    render(d + "/tb_zoom_out.png", lens)
    render(d + "/print.png", [("rect", (7, 3, 17, 9), (0xf4,) * 3), ("rect", (3, 9, 21, 17), g),
                              ("rect", (7, 14, 17, 21), (0xfa,) * 3), ("rect", (7, 14, 17, 15), g),
                              ("rect", (17.5, 10.5, 19, 12), (0x5c, 0xc0, 0x5c))])


if __name__ == "__main__":
    main()
