#!/usr/bin/env python3
"""Writes data/samples/sample.lyt, the sample layout a fresh install opens.

A version-4 layout written field by field, little-endian: a page of 24 by
12 inches with six letter-like shapes (L, U, o, c, D, J), each named by its
character, made of lines, circular arcs and cubic Bezier curves, the first
three filled red and the last three blue, the last two in a group, and two guides (the baseline and
the page's middle).

The file is a record file: its header (version word, part count, first and
last part, free block, title, page size and grid), the layout header
(display options, grid, reserved records, guides, background, palette), a
32-bit zero, then the parts, each behind a 32-bit link to the next one.

Usage: scripts/make-sample-layout.py [output path]
"""
import math
import os
import struct
import sys

VERSION_WORD = 14
EO_PART = 0x1
EO_GROUP = 0x2
HEADER_MARKER = 0xBB

VT_START = 0x1
VT_LINE = 0x2
VT_ARC = 0x4
VT_END = 0x10
VT_BEZIER = 0x400

RED = 1   # palette indexes (1-based)
BLUE = 2

PAGE_W, PAGE_H = 24.0, 12.0
LETTER_W, LETTER_H = 3.0, 6.0
BASELINE = 3.0


def f32(v):
    return struct.pack("<f", v)


def f64(v):
    return struct.pack("<d", v)


def u8(v):
    return struct.pack("<B", v)


def u16(v):
    return struct.pack("<H", v)


def i16(v):
    return struct.pack("<h", v)


def i32(v):
    return struct.pack("<i", v)


def u32(v):
    return struct.pack("<I", v)


def text(s, size):
    raw = s.encode("ascii")
    assert len(raw) < size
    return raw + b"\0" * (size - len(raw))


# ---- Path elements: 26 bytes each (flags, end point, two words, 8 bytes).

def start(x, y):
    return (VT_START, x, y, 0.0, 0.0, b"\0" * 8)


def line(x, y):
    return (VT_LINE, x, y, 0.0, 0.0, b"\0" * 8)


def arc(x, y, cx, cy, sweep):
    """An arc to (x, y) around (cx, cy); sweep in radians, positive CCW."""
    return (VT_ARC, x, y, cx, cy, f64(sweep))


def bezier(c1x, c1y, c2x, c2y, x, y):
    """A cubic Bezier to (x, y): the second control point in the two words,
    the first in the last field."""
    return (VT_BEZIER, x, y, c2x, c2y, f32(c1x) + f32(c1y))


def closed(elements):
    """Marks the last element as the end of its loop."""
    flags, *rest = elements[-1]
    return elements[:-1] + [(flags | VT_END, *rest)]


def pack_element(e):
    flags, x, y, ax, ay, last = e
    assert len(last) == 8
    return u16(flags) + f32(x) + f32(y) + f32(ax) + f32(ay) + last


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---- The letters, in their own coordinates: 3 wide, 6 high, origin at the
# bottom left.

def letter_l():
    return closed([start(0, 0), line(3, 0), line(3, 1), line(1, 1), line(1, 6), line(0, 6),
                   line(0, 0)])


def letter_u():
    return closed([start(0, 6), line(0, 2), arc(3, 2, 1.5, 2, math.pi), line(3, 6), line(2, 6),
                   line(2, 2), arc(1, 2, 1.5, 2, -math.pi), line(1, 6), line(0, 6)])


def letter_o():
    outer = closed([start(3, 3), arc(0, 3, 1.5, 3, math.pi), arc(3, 3, 1.5, 3, math.pi)])
    inner = closed([start(2.25, 3), arc(0.75, 3, 1.5, 3, -math.pi),
                    arc(2.25, 3, 1.5, 3, -math.pi)])
    return outer + inner


def letter_c():
    o1 = polar(1.5, 3, 1.5, 45)
    o2 = polar(1.5, 3, 1.5, 315)
    i2 = polar(1.5, 3, 0.75, 315)
    i1 = polar(1.5, 3, 0.75, 45)
    return closed([start(*o1), arc(*o2, 1.5, 3, 1.5 * math.pi), line(*i2),
                   arc(*i1, 1.5, 3, -1.5 * math.pi), line(*o1)])


def letter_d():
    return closed([start(0, 0), line(1.5, 0), bezier(3.5, 0, 3.5, 6, 1.5, 6), line(0, 6),
                   line(0, 0)])


def letter_j():
    return closed([start(2, 6), line(3, 6), line(3, 2), bezier(3, -0.5, 0, -0.5, 0, 1.5),
                   line(1, 1.5), bezier(1, 0.6, 2, 0.6, 2, 2), line(2, 6)])


# Each letter is named by its character, as the program names letters: the
# LED runs and the LED summary read a letter's character from its name.
LETTERS = [  # name, path, colour, left edge on the page
    ("L", letter_l(), RED, 1.5),
    ("U", letter_u(), RED, 5.0),
    ("o", letter_o(), RED, 8.5),
    ("c", letter_c(), BLUE, 12.5),
    ("D", letter_d(), BLUE, 16.0),
    ("J", letter_j(), BLUE, 19.5),
]
GROUPED = [4, 5]  # positions of the grouped letters in the part list


# ---- Records.

def object_header(count, name, org, size, actual, palette_index, obj_type):
    """The version-4 object header: count, name (100 bytes), the twelve
    placement floats, palette byte, type word and marker: 156 bytes."""
    left, top, right, bottom = actual
    placement = [org[0], org[1], size[0], size[1], left, top, right, bottom,
                 1.0, 1.0, 0.0, 0.0]
    record = i32(count) + text(name, 100) + b"".join(f32(v) for v in placement)
    record += u8(palette_index) + u16(obj_type) + u8(HEADER_MARKER)
    assert len(record) == 156
    return record


def graphic_record(name, elements, colour, left):
    xs = [e[1] for e in elements]
    ys = [e[2] for e in elements]
    actual = (min(xs), max(ys), max(xs), min(ys))
    header = object_header(len(elements), name, (left, BASELINE),
                           (LETTER_W, LETTER_H), actual, colour, EO_PART)
    # Font file name, character, word and line spacing, alignment word.
    data = text("", 128) + f32(1.0) + f32(100.0) + f32(1.0) + i16(0)
    return header + data + b"".join(pack_element(e) for e in elements)


def group_record(name, members):
    lefts = [LETTERS[i][3] for i in members]
    left, right = min(lefts), max(lefts) + LETTER_W
    bottom, top = BASELINE, BASELINE + LETTER_H
    header = object_header(len(members), name, (left, bottom), (right - left, top - bottom),
                           (left, top, right, bottom), 0, EO_GROUP)
    # The group's initial bounds, then the list positions of its members.
    body = f32(left) + f32(top) + f32(right) + f32(bottom)
    return header + body + b"".join(u32(i) for i in members)


def layout_header(guides):
    """Display options (fills 0x2, guides 0x20, saved 0x40, rulers 0x80),
    grid, one reserved record, the guides, the background index and the
    palette."""
    out = u16(0xE2) + f32(0.5) + f32(0.5) + u16(0)
    out += i16(1) + b"\0" * 16
    out += i16(len(guides))
    for flags, x, y, angle in guides:
        out += u16(flags) + f32(x) + f32(y) + f64(angle)
    out += u8(0)  # no background colour
    palette = [0x0000FF, 0xFF0000] + [0] * 18  # COLORREF: red, blue
    for c in palette:
        out += bytes([c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0])
    return out


def build():
    guides = [(1, 0.0, BASELINE, 0.0), (2, PAGE_W / 2, 0.0, math.pi / 2)]
    records = [graphic_record(name, path, colour, left) for name, path, colour, left in LETTERS]
    records.append(group_record("Group D J", GROUPED))

    head_size = 74 + len(layout_header(guides)) + 4
    offsets = []
    at = head_size
    for r in records:
        offsets.append(at)
        at += 4 + len(r)

    record_header = i16(VERSION_WORD) + i32(len(records)) + i32(offsets[0]) + i32(offsets[-1])
    record_header += u32(0) + text("Sample sign", 40)
    record_header += f32(PAGE_W) + f32(PAGE_H) + f32(0.5) + f32(0.5)
    assert len(record_header) == 74

    out = record_header + layout_header(guides) + i32(0)
    assert len(out) == head_size
    for n, r in enumerate(records):
        link = offsets[n + 1] if n + 1 < len(records) else 0
        out += i32(link) + r
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "data", "samples", "sample.lyt")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(build())


if __name__ == "__main__":
    main()
