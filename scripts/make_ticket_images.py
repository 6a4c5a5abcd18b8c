#!/usr/bin/env python3
"""Draws the receipt tickets panel's artwork into cocoa/images/ (standard library only):
the empty picture, the sound-only picture and the strip of buttons at the panel's left.
The PNGs are committed; run this again only to change them."""
import math
import os

from make_images import HERE, write_png

STRIP_TOP = (236, 237, 240)
STRIP_BOTTOM = (214, 216, 221)
RULE = (176, 178, 184)
INK = (92, 96, 106)
PAPER = (250, 250, 247)
BACK = (228, 229, 233)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def coverage(d):
    """Anti-aliasing: d is the signed distance to a shape's edge (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def strip_button(height, shape):
    """A cell of the vertical strip: gradient, right rule, a glyph in ink."""
    def pixel(x, y):
        base = mix(STRIP_TOP, STRIP_BOTTOM, y / max(1, height - 1))
        if x == 21:
            base = RULE
        elif y == height - 1 and height < 100:
            base = mix(base, RULE, 0.6)
        ink = shape(x + 0.5, y + 0.5)
        return mix(base, INK, ink) + (255,)
    return pixel


def triangle(up, cy):
    def shape(x, y):
        cx, half, h = 10.5, 5.0, 5.0
        top, bottom = (cy - h / 2, cy + h / 2)
        if not top - 1 <= y <= bottom + 1:
            return 0.0
        t = (y - top) / h if up else (bottom - y) / h
        width = half * max(0.0, min(1.0, t))
        return coverage(abs(x - cx) - width)
    return shape


def speaker(cx, cy, scale):
    def shape(x, y):
        u, v = (x - cx) / scale, (y - cy) / scale
        ink = 0.0
        if -4 <= u <= -1.5 and abs(v) <= 1.6:   # the box
            ink = 1.0
        if -1.5 <= u <= 1.5 and abs(v) <= 1.6 + (u + 1.5) * 1.1:   # the cone
            ink = 1.0
        for r in (3.2, 5.2):   # the waves
            d = abs(math.hypot(u - 1.2, v) - r)
            if u > 2.0 and abs(v) < r * 0.75:
                ink = max(ink, coverage(d * scale - 0.6))
        return ink
    return shape


def trash(cx, cy):
    def shape(x, y):
        u, v = x - cx, y - cy
        ink = 0.0
        if -5 <= u <= 5 and -6.5 <= v <= -5.5:   # the lid
            ink = 1.0
        if -1.5 <= u <= 1.5 and -8 <= v <= -6.5:   # the handle
            ink = 1.0
        inside = -4 <= u <= 4 and -5 <= v <= 7
        edge = inside and (u <= -3 or u >= 3 or v >= 6 or abs(u) <= 0.5)
        if edge:
            ink = 1.0
        return ink
    return shape


def receipt(width, height, mark):
    """The empty picture: a receipt outline on the panel's background, and a mark."""
    cx, cy = width / 2, height / 2
    rw, rh = 96, 132

    def pixel(x, y):
        base = mix(BACK, (240, 241, 244), y / height)
        px, py = x + 0.5, y + 0.5
        left, right, top, bottom = cx - rw / 2, cx + rw / 2, cy - rh / 2, cy + rh / 2
        zig = 4 * abs(((px - left) / 8) % 2 - 1)   # the torn bottom edge
        inside = left <= px <= right and top <= py <= bottom - zig
        colour = base
        if inside:
            colour = PAPER
            d = min(px - left, right - px, py - top, bottom - zig - py)
            if d < 1.5:
                colour = RULE
            for line in range(5):   # printed lines
                ly = top + 22 + line * 16
                if abs(py - ly) < 1.2 and left + 14 <= px <= right - (30 if line % 2 else 14):
                    colour = mix(PAPER, INK, 0.45)
        ink = mark(px, py)
        colour = mix(colour, (150, 60, 60) if mark is no_mark else INK, ink)
        return colour + (255,)

    return pixel


def no_mark(px, py):
    cx, cy = 291 / 2 + 40, 313 / 2 + 50
    d = abs(math.hypot(px - cx, py - cy) - 20)
    diag = seg_distance(px, py, cx - 14, cy - 14, cx + 14, cy + 14)
    return max(coverage(d - 1.8), coverage(diag - 1.8) if math.hypot(px - cx, py - cy) < 21 else 0.0)


def sound_mark(px, py):
    return speaker(291 / 2 + 40, 313 / 2 + 48, 3.2)(px, py)


os.makedirs(HERE, exist_ok=True)
write_png("tickets_no.png", 291, 313, receipt(291, 313, no_mark))
write_png("tickets_sound.png", 291, 313, receipt(291, 313, sound_mark))
write_png("tickets_left_previous.png", 22, 38, strip_button(38, triangle(True, 21)))
write_png("tickets_left_next.png", 22, 26, strip_button(26, triangle(False, 12)))
write_png("tickets_left_audio.png", 22, 29, strip_button(29, speaker(10.0, 14.5, 1.2)))
write_png("tickets_left_trash.png", 22, 33, strip_button(33, trash(11.0, 17.0)))
write_png("tickets_left_bottom.png", 22, 187, strip_button(187, lambda x, y: 0.0))
