#!/usr/bin/env python3
"""Draws the built-in toolbar strip of resource 6 (resources/toolbars/6.png
and 6.txt): one 16 x 15 image per command on the toolbar face colour
0xC0C0C0 (which the program maps to the button face), either rendered from
the command's SVG icon of resources/icons (through rsvg-convert) or drawn
from simple shapes. Also draws the icon labels that property bars put
before their boxes, one resources/toolbars/<id>.png each (16 x 20, the
height of a box), and writes resources/toolbars/6.svgs, the SVG originals
by command id, which the program renders at the size a button asks. Needs
rsvg-convert.

Run from the repository's root: python3 scripts/make-toolbar-images.py
"""
import os
import struct
import subprocess
import zlib

W, H = 16, 15
FACE = (0xC0, 0xC0, 0xC0)
K = (0, 0, 0)
WH = (255, 255, 255)
GR = (0x60, 0x60, 0x60)
BL = (0x20, 0x50, 0xD0)
RD = (0xD0, 0x20, 0x20)
GN = (0x20, 0x90, 0x30)
YE = (0xF0, 0xD0, 0x20)
OR = (0xF0, 0x80, 0x10)
PU = (0x90, 0x30, 0xB0)
CY = (0x10, 0xA0, 0xC0)
PA = (0xF8, 0xF8, 0xE8)  # paper

FONT = {
    'A': "010101111101101", 'B': "110101110101110", 'C': "011100100100011",
    'D': "110101101101110", 'E': "111100110100111", 'F': "111100110100100",
    'G': "011100101101011", 'H': "101101111101101", 'I': "111010010010111",
    'J': "001001001101010", 'K': "101101110101101", 'L': "100100100100111",
    'M': "101111111101101", 'N': "110101101101101", 'O': "010101101101010",
    'P': "110101110100100", 'Q': "010101101110011", 'R': "110101110101101",
    'S': "011100010001110", 'T': "111010010010010", 'U': "101101101101111",
    'V': "101101101101010", 'W': "101101111111101", 'X': "101101010101101",
    'Y': "101101010010010", 'Z': "111001010100111", '0': "111101101101111",
    '1': "010110010010111", '2': "110001010100111", '3': "110001010001110",
    '4': "101101111001001", '5': "111100110001110", '6': "011100111101111",
    '7': "111001010010010", '8': "111101111101111", '9': "111101111001110",
    '+': "000010111010000", '-': "000000111000000", '.': "000000000000010",
    ':': "000010000010000",
}



ICON_FOLDER = os.path.join('resources', 'icons')


def render_svg(name, size):
    """The icon resources/icons/<name>.svg rendered by rsvg-convert into a
    size x size square of straight RGBA pixels, row by row."""
    path = os.path.join(ICON_FOLDER, name + '.svg')
    data = subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), path],
                          check=True, capture_output=True).stdout
    return read_rgba_png(data)


def read_rgba_png(data):
    """The pixels of an 8-bit, non-interlaced RGBA PNG (what rsvg-convert
    writes) as rows of (r, g, b, a)."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', "not a PNG"
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA"
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


def svg(name, width=W, height=H):
    """Draws the SVG icon of that name, as large as the cell's smaller side
    and centred, over the cell's face colour."""
    size = min(width, height)

    def draw(v):
        pixels = render_svg(name, size)
        x0, y0 = (v.w - size) // 2, (v.h - size) // 2
        for y, row in enumerate(pixels):
            for x, (r, g, b, a) in enumerate(row):
                if a:
                    back = v.px[y0 + y][x0 + x]
                    v.dot(x0 + x, y0 + y, tuple((c * a + f * (255 - a) + 127) // 255
                                                for c, f in zip((r, g, b), back)))
    draw.icon = name
    return draw


class Canvas:
    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.px = [[FACE] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def rect(self, x0, y0, x1, y1, c, inner=None):
        if inner:
            self.fill(x0, y0, x1, y1, inner)
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, x0, y0, x1, y1, c, inner=None):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        rx, ry = (x1 - x0) / 2 + 0.5, (y1 - y0) / 2 + 0.5
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    edge = (((x - cx) / max(rx - 1, 0.5)) ** 2 +
                            ((y - cy) / max(ry - 1, 0.5)) ** 2) > 1.0
                    if edge:
                        self.dot(x, y, c)
                    elif inner:
                        self.dot(x, y, inner)

    def poly(self, pts, c, inner=None):
        if inner:
            ys = [p[1] for p in pts]
            for y in range(min(ys), max(ys) + 1):
                xs = []
                n = len(pts)
                for i in range(n):
                    (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                    if (ay <= y < by) or (by <= y < ay):
                        xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
                xs.sort()
                for i in range(0, len(xs) - 1, 2):
                    for x in range(int(round(xs[i])), int(round(xs[i + 1])) + 1):
                        self.dot(x, y, inner)
        for i in range(len(pts)):
            self.line(*pts[i], *pts[(i + 1) % len(pts)], c)

    def text(self, x, y, s, c):
        for ch in s:
            g = FONT.get(ch)
            if g:
                for i, bit in enumerate(g):
                    if bit == '1':
                        self.dot(x + i % 3, y + i // 3, c)
            x += 4


def page(v, x0=3, y0=1, x1=12, y1=13):
    v.poly([(x0, y0), (x1 - 3, y0), (x1, y0 + 3), (x1, y1), (x0, y1)], K, PA)
    v.line(x1 - 3, y0, x1 - 3, y0 + 3, K)
    v.line(x1 - 3, y0 + 3, x1, y0 + 3, K)


def arrow_right(v, x, y, c):
    v.line(x, y, x + 6, y, c)
    v.line(x + 4, y - 2, x + 6, y, c)
    v.line(x + 4, y + 2, x + 6, y, c)


def new(v):
    page(v)
    v.fill(11, 9, 14, 12, YE)


def opn(v):
    v.poly([(1, 4), (5, 4), (6, 5), (12, 5), (12, 12), (1, 12)], K, YE)
    v.poly([(3, 7), (15, 7), (12, 12), (1, 12)], K, OR)


def save(v):
    v.rect(2, 1, 13, 13, K, BL)
    v.fill(4, 2, 11, 6, WH)
    v.fill(5, 9, 10, 13, GR)


def print_(v):
    v.rect(4, 1, 11, 5, K, WH)
    v.rect(1, 5, 14, 11, K, GR)
    v.rect(4, 9, 11, 14, K, WH)


def cut(v):
    v.line(4, 1, 9, 9, K)
    v.line(11, 1, 6, 9, K)
    v.ellipse(2, 9, 6, 13, K)
    v.ellipse(9, 9, 13, 13, K)


def copy(v):
    page(v, 1, 1, 9, 10)
    page(v, 6, 4, 14, 13)


def paste(v):
    v.rect(2, 2, 11, 13, K, OR)
    v.fill(5, 1, 8, 3, GR)
    page(v, 7, 5, 14, 13)


def undo(v):
    v.ellipse(3, 3, 12, 12, BL)
    v.fill(2, 8, 7, 13, FACE)
    v.poly([(1, 6), (6, 6), (3, 10)], BL, BL)


def redo(v):
    v.ellipse(3, 3, 12, 12, BL)
    v.fill(8, 8, 13, 13, FACE)
    v.poly([(9, 6), (14, 6), (12, 10)], BL, BL)


def layers(v):
    for i, c in enumerate((BL, GN, RD)):
        y = 9 - 3 * i
        v.poly([(1, y), (8, y - 3), (14, y), (8, y + 3)], K, c)


def history(v):
    v.ellipse(1, 1, 14, 13, K, WH)
    v.line(7, 7, 7, 3, K)
    v.line(7, 7, 11, 7, K)


def fill_color(v):
    v.poly([(2, 7), (7, 2), (12, 7), (7, 12)], K, WH)
    v.fill(1, 12, 14, 14, RD)


def stroke_color(v):
    v.rect(2, 2, 13, 11, BL)
    v.rect(3, 3, 12, 10, BL)
    v.fill(1, 12, 14, 14, BL)


def group_all(v):
    v.rect(1, 1, 14, 13, GR)
    v.rect(3, 3, 7, 7, K, RD)
    v.ellipse(8, 7, 12, 11, K, BL)


def create_group(v):
    v.rect(1, 1, 14, 13, K)
    v.rect(3, 3, 7, 7, K, GN)
    v.rect(8, 7, 12, 11, K, GN)


def ungroup(v):
    v.rect(1, 1, 6, 6, K, RD)
    v.ellipse(9, 8, 14, 13, K, BL)
    v.line(8, 2, 13, 2, GR)
    v.line(2, 9, 2, 13, GR)


def break_loops(v):
    v.ellipse(1, 2, 9, 12, K)
    v.ellipse(6, 2, 14, 12, RD)


def break_apart(v):
    v.poly([(1, 2), (6, 2), (6, 12), (1, 12)], K, BL)
    v.poly([(9, 2), (14, 2), (14, 12), (9, 12)], K, BL)


def combine(v):
    v.rect(1, 1, 9, 9, K, BL)
    v.rect(6, 5, 14, 13, K, BL)


def lock(v):
    v.ellipse(4, 1, 11, 8, K)
    v.fill(5, 4, 10, 7, FACE)
    v.rect(3, 6, 12, 13, K, YE)
    v.dot(7, 9, K)
    v.dot(7, 10, K)


def auto_square(v):
    v.rect(2, 2, 13, 12, K, WH)
    v.line(2, 12, 13, 2, RD)


def guides(v):
    v.fill(0, 0, 15, 14, FACE)
    v.line(5, 0, 5, 14, CY)
    v.line(0, 9, 15, 9, CY)
    v.rect(7, 2, 13, 7, K)


def colours(v):
    v.fill(1, 2, 5, 12, RD)
    v.fill(6, 2, 10, 12, GN)
    v.fill(11, 2, 14, 12, BL)


def grid(v):
    for i in range(1, 15, 4):
        v.line(i, 1, i, 13, GR)
    for j in range(1, 14, 4):
        v.line(1, j, 13, j, GR)


def rulers(v):
    v.fill(0, 0, 15, 3, YE)
    v.fill(0, 0, 3, 14, YE)
    for i in range(5, 16, 3):
        v.line(i, 0, i, 2, K)
        v.line(0, i - 1, 2, i - 1, K)


def magnifier(v, mark=None):
    v.ellipse(1, 1, 10, 10, K, WH)
    v.line(9, 9, 14, 14, K)
    v.line(10, 9, 14, 13, K)
    if mark == '+':
        v.line(3, 5, 8, 5, K)
        v.line(5, 3, 5, 8, K)
        v.line(6, 3, 6, 8, K)
    elif mark == '-':
        v.line(3, 5, 8, 5, K)
        v.line(3, 6, 8, 6, K)
    elif mark:
        v.text(4, 3, mark, BL)


def zoom(mark):
    return lambda v: magnifier(v, mark)


def layout_tool(v):
    v.poly([(3, 1), (3, 12), (6, 9), (8, 14), (10, 13), (8, 8), (12, 8)], K, WH)


def node_edit(v):
    v.line(2, 12, 7, 3, K)
    v.line(7, 3, 13, 10, K)
    for x, y in ((2, 12), (7, 3), (13, 10)):
        v.rect(x - 1, y - 1, x + 1, y + 1, BL, WH)


def loop_edit(v):
    v.ellipse(2, 2, 13, 12, K)
    v.rect(6, 1, 8, 3, RD, WH)
    v.rect(12, 6, 14, 8, RD, WH)


def digitize(v):
    v.line(2, 13, 5, 8, K)
    v.line(5, 8, 9, 10, K)
    v.line(9, 10, 13, 3, K)
    v.poly([(11, 1), (14, 1), (14, 4)], RD, RD)


def text_editor(v):
    v.text(1, 3, "A", K)
    v.fill(1, 3, 3, 3, K)
    v.line(8, 2, 8, 12, K)
    v.line(6, 2, 10, 2, K)
    v.line(6, 12, 10, 12, K)


def text_entry(v):
    v.rect(1, 3, 14, 11, K, WH)
    v.text(3, 5, "AB", K)
    v.line(11, 4, 11, 10, RD)


def rectangle(v):
    v.rect(2, 3, 13, 11, K, WH)


def square(v):
    v.rect(2, 2, 12, 12, K, YE)


def ellipse(v):
    v.ellipse(1, 3, 14, 11, K, WH)


def circle(v):
    v.ellipse(2, 2, 12, 12, K, YE)


def rounded(v):
    v.rect(2, 3, 13, 11, K, WH)
    for x, y in ((2, 3), (13, 3), (2, 11), (13, 11)):
        v.dot(x, y, FACE)


def polygon(v):
    v.poly([(7, 1), (13, 5), (11, 13), (3, 13), (1, 5)], K, WH)


def arrow_tool(v):
    v.poly([(1, 5), (8, 5), (8, 2), (14, 7), (8, 12), (8, 9), (1, 9)], K, WH)


def dimensions(v):
    v.line(1, 4, 1, 10, K)
    v.line(14, 4, 14, 10, K)
    v.line(2, 7, 13, 7, K)
    v.line(2, 7, 4, 5, K)
    v.line(2, 7, 4, 9, K)
    v.line(13, 7, 11, 5, K)
    v.line(13, 7, 11, 9, K)


def measure(v):
    v.rect(0, 4, 15, 10, K, YE)
    for i in range(2, 15, 3):
        v.line(i, 4, i, 6, K)


def loop_direction(v):
    v.ellipse(2, 2, 13, 12, BL)
    v.poly([(11, 1), (15, 4), (11, 6)], BL, BL)


def one_up(v):
    v.rect(1, 6, 9, 13, K, GR)
    v.rect(5, 2, 13, 9, K, RD)


def one_down(v):
    v.rect(5, 2, 13, 9, K, RD)
    v.rect(1, 6, 9, 13, K, GR)


def snap_guides(v):
    guides(v)
    v.fill(4, 8, 6, 10, RD)


def selectable_guides(v):
    v.line(5, 0, 5, 14, CY)
    v.line(0, 9, 15, 9, CY)
    v.poly([(7, 3), (7, 12), (9, 10), (11, 14), (12, 13), (10, 9), (13, 9)], K, WH)


def snap_grid(v):
    grid(v)
    v.fill(4, 4, 6, 6, RD)


def use_layout_size(v):
    v.rect(1, 1, 14, 13, K, PA)
    v.rect(4, 4, 11, 10, GR)


def dropper(v):
    v.line(2, 13, 9, 6, K)
    v.line(3, 13, 10, 6, K)
    v.rect(9, 2, 13, 6, K, GR)
    v.dot(1, 14, BL)


def edge_guide(side):
    def draw(v):
        v.rect(2, 2, 13, 12, GR, PA)
        if side == 'L':
            v.line(2, 0, 2, 14, CY)
            v.line(3, 0, 3, 14, CY)
        elif side == 'R':
            v.line(13, 0, 13, 14, CY)
            v.line(12, 0, 12, 14, CY)
        elif side == 'T':
            v.line(0, 2, 15, 2, CY)
            v.line(0, 3, 15, 3, CY)
        else:
            v.line(0, 12, 15, 12, CY)
            v.line(0, 11, 15, 11, CY)
    return draw


def step_repeat(v):
    for i in range(3):
        v.rect(1 + 4 * i, 1 + 4 * i, 6 + 4 * i, 5 + 4 * i, K, BL)


def align(kind):
    def draw(v):
        if kind in 'LCR':
            x = {'L': 1, 'C': 7, 'R': 14}[kind]
            v.line(x, 0, x, 14, RD)
            if kind == 'L':
                v.fill(2, 2, 10, 5, BL)
                v.fill(2, 8, 13, 11, BL)
            elif kind == 'R':
                v.fill(5, 2, 13, 5, BL)
                v.fill(2, 8, 13, 11, BL)
            else:
                v.fill(3, 2, 11, 5, BL)
                v.fill(1, 8, 6, 11, BL)
                v.fill(8, 8, 13, 11, BL)
        else:
            y = {'T': 1, 'M': 7, 'B': 13}[kind]
            v.line(0, y, 15, y, RD)
            if kind == 'T':
                v.fill(2, 2, 5, 10, BL)
                v.fill(8, 2, 11, 13, BL)
            elif kind == 'B':
                v.fill(2, 5, 5, 12, BL)
                v.fill(8, 1, 11, 12, BL)
            else:
                v.fill(2, 3, 5, 11, BL)
                v.fill(8, 1, 11, 6, BL)
                v.fill(8, 8, 11, 13, BL)
    return draw


def centre(horizontal):
    def draw(v):
        v.rect(0, 1, 15, 13, GR, PA)
        if horizontal:
            v.line(7, 1, 7, 13, RD)
            v.fill(4, 5, 10, 9, BL)
        else:
            v.line(0, 7, 15, 7, RD)
            v.fill(4, 4, 10, 10, BL)
    return draw


def centre_layout(v):
    v.rect(0, 1, 15, 13, GR, PA)
    v.line(7, 1, 7, 13, RD)
    v.line(0, 7, 15, 7, RD)
    v.rect(5, 5, 9, 9, K, BL)


def stack(v):
    for i in range(3):
        v.rect(2, 1 + 4 * i, 13, 3 + 4 * i, K, BL)


def mirror(horizontal):
    def draw(v):
        if horizontal:
            v.line(7, 0, 7, 14, RD)
            v.poly([(1, 12), (6, 2), (6, 12)], K, BL)
            v.poly([(9, 2), (9, 12), (14, 12)], K, WH)
        else:
            v.line(0, 7, 15, 7, RD)
            v.poly([(2, 1), (13, 6), (2, 6)], K, BL)
            v.poly([(2, 8), (2, 13), (13, 8)], K, WH)
    return draw


def duplicate(v):
    v.rect(1, 1, 9, 8, K, BL)
    v.rect(5, 5, 14, 13, K, GN)


def zoom_layout(v):
    v.rect(0, 0, 15, 14, GR, PA)
    magnifier(v)


def outline(v):
    v.ellipse(1, 1, 14, 13, RD)
    v.ellipse(4, 4, 11, 10, K, BL)


def outline_only(v):
    # The letter's contour drawn outside it, the letter kept.
    v.rect(1, 1, 14, 13, RD)
    v.rect(4, 4, 11, 10, K, BL)


def inline(v):
    # A contour drawn inside the letter.
    v.rect(1, 1, 14, 13, K, BL)
    v.rect(4, 4, 11, 10, WH)


def freehand(v):
    # A pencil's stroke: a wave ending at the pencil's tip.
    for x, y in ((1, 11), (2, 10), (3, 9), (4, 9), (5, 10), (6, 11), (7, 11), (8, 10),
                 (9, 9), (10, 8)):
        v.dot(x, y, K)
    v.line(11, 7, 14, 2, OR)
    v.line(12, 8, 15, 3, OR)
    v.dot(11, 8, K)


def weld(v):
    v.ellipse(1, 2, 9, 12, K, BL)
    v.ellipse(6, 2, 14, 12, K, BL)
    v.fill(5, 4, 10, 10, BL)


def image_fills(v):
    v.rect(1, 1, 14, 13, K, CY)
    v.poly([(2, 12), (6, 6), (9, 10), (11, 8), (13, 12)], GN, GN)
    v.ellipse(10, 2, 12, 4, YE, YE)


def import_(v):
    page(v, 6, 1, 14, 13)
    arrow_right(v, 0, 7, GN)


def export(v):
    page(v, 1, 1, 9, 13)
    arrow_right(v, 8, 7, RD)


def vectorize(v):
    v.fill(1, 1, 6, 13, GR)
    v.line(9, 13, 12, 1, K)
    v.line(12, 1, 14, 13, K)
    v.line(10, 8, 13, 8, K)


def acquire(v):
    v.rect(1, 6, 14, 12, K, GR)
    v.fill(3, 8, 12, 9, GN)
    v.rect(3, 2, 12, 6, K, WH)


def crop(v):
    v.line(4, 0, 4, 11, K)
    v.line(4, 11, 15, 11, K)
    v.line(0, 4, 11, 4, K)
    v.line(11, 4, 11, 15, K)


def pin(pinned):
    def draw(v):
        if pinned:
            v.rect(5, 1, 10, 8, K, WH)
            v.line(4, 8, 11, 8, K)
            v.line(7, 9, 7, 13, K)
        else:
            v.rect(1, 5, 8, 10, K, WH)
            v.line(8, 4, 8, 11, K)
            v.line(9, 7, 13, 7, K)
    return draw


def list_end(v):
    v.fill(2, 5, 13, 9, RD)
    v.rect(2, 5, 13, 9, K)


def fill_mode(name, colour):
    def draw(v):
        v.rect(1, 1, 14, 13, K, PA)
        v.text(2, 5, name, colour)
    return draw


def led(v):
    for x in (2, 7, 12):
        v.ellipse(x - 2, 5, x + 2, 9, K, RD)
    v.line(0, 7, 15, 7, GR)


def led_centreline(v):
    v.ellipse(1, 1, 14, 13, GR)
    for x, y in ((7, 1), (14, 7), (7, 13), (1, 7)):
        v.fill(x - 1, y - 1, x + 1, y + 1, RD)


def neon(v):
    v.line(1, 12, 5, 3, PU)
    v.line(5, 3, 9, 11, PU)
    v.line(9, 11, 14, 2, PU)
    v.line(2, 12, 6, 3, PU)


# The layout bar's own buttons.
def dim_arrow(v, x0, y0, x1, y1, c):
    """A dimension line with an arrow head at both ends (horizontal or
    vertical)."""
    v.line(x0, y0, x1, y1, c)
    if y0 == y1:
        for x, d in ((x0, 1), (x1, -1)):
            v.line(x + d, y0 - 1, x + d, y0 + 1, c)
            v.dot(x + 2 * d, y0 - 2, c)
            v.dot(x + 2 * d, y0 + 2, c)
    else:
        for y, d in ((y0, 1), (y1, -1)):
            v.line(x0 - 1, y + d, x0 + 1, y + d, c)
            v.dot(x0 - 2, y + 2 * d, c)
            v.dot(x0 + 2, y + 2 * d, c)


def default_layout_size(v):
    v.rect(4, 0, 15, 10, K, PA)
    dim_arrow(v, 4, 13, 15, 13, BL)
    dim_arrow(v, 1, 0, 1, 10, BL)
    # A check: the size of new layouts.
    v.line(7, 5, 9, 7, GN)
    v.line(7, 6, 9, 8, GN)
    v.line(9, 7, 13, 3, GN)
    v.line(9, 8, 13, 4, GN)


def resize_lock(v):
    v.rect(0, 0, 10, 10, GR, PA)
    v.rect(8, 8, 11, 11, K, BL)
    v.line(3, 3, 7, 7, GR)
    # A small padlock over the resize handle.
    v.rect(10, 6, 14, 8, K)
    v.fill(11, 7, 13, 8, FACE)
    v.rect(9, 9, 15, 14, K, YE)
    v.dot(12, 11, K)
    v.dot(12, 12, K)


# The Vector bar's buttons.
def node(v, x, y, c=BL, inner=WH):
    v.rect(x - 1, y - 1, x + 1, y + 1, c, inner)


def allow_editing(v):
    v.line(1, 13, 6, 5, K)
    v.line(6, 5, 11, 11, K)
    node(v, 1, 13)
    node(v, 11, 11)
    # A pencil over the middle node.
    v.poly([(9, 1), (14, 6), (8, 12), (3, 7)], K, YE)
    v.poly([(3, 7), (8, 12), (4, 12), (3, 11)], K, PA)
    v.dot(3, 12, K)
    v.line(10, 2, 13, 5, OR)


def corner_tangent(v):
    # Left: a sharp corner node; right: a smooth node with its tangent.
    v.line(0, 13, 3, 4, K)
    v.line(3, 4, 6, 13, K)
    node(v, 3, 4, RD)
    pts = [(x, 5 + (x - 12) * (x - 12) // 2) for x in range(8, 16)]
    for a, b in zip(pts, pts[1:]):
        v.line(*a, *b, K)
    v.line(8, 5, 15, 5, BL)
    v.fill(7, 4, 8, 6, BL)
    v.fill(15, 4, 15, 6, BL)
    node(v, 12, 5)


def square_up_end(v):
    # A stroke whose rounded end becomes square.
    v.ellipse(0, 3, 8, 11, K, PU)
    v.fill(4, 3, 13, 11, PU)
    v.line(4, 3, 13, 3, K)
    v.line(4, 11, 13, 11, K)
    v.line(13, 3, 13, 11, K)
    v.line(9, 1, 15, 1, RD)
    v.line(15, 1, 15, 13, RD)
    v.line(9, 13, 15, 13, RD)


def delete_vector(v):
    v.line(0, 12, 5, 4, K)
    v.line(5, 4, 10, 12, K)
    node(v, 0, 12)
    node(v, 10, 12)
    node(v, 5, 4)
    for d in (0, 1):
        v.line(8 + d, 1, 14 + d, 7, RD)
        v.line(14 + d, 1, 8 + d, 7, RD)


def node_mirror(horizontal):
    def draw(v):
        if horizontal:
            v.line(7, 0, 7, 14, RD)
            v.line(1, 12, 5, 2, K)
            v.line(13, 12, 9, 2, GR)
            node(v, 5, 2)
            node(v, 9, 2, GR, PA)
            node(v, 1, 12)
            node(v, 13, 12, GR, PA)
        else:
            v.line(0, 7, 15, 7, RD)
            v.line(1, 5, 13, 1, K)
            v.line(1, 9, 13, 13, GR)
            node(v, 1, 5)
            node(v, 13, 1)
            node(v, 1, 9, GR, PA)
            node(v, 13, 13, GR, PA)
    return draw


def node_guide(horizontal):
    def draw(v):
        v.line(1, 13, 7, 7, K)
        v.line(7, 7, 14, 11, K)
        for i in range(0, 16, 2):
            if horizontal:
                v.dot(i, 7, CY)
                v.dot(i + 1, 7, CY)
                v.dot(i, 6, CY)
            else:
                v.dot(7, i, CY)
                v.dot(7, i + 1, CY)
                v.dot(8, i, CY)
        node(v, 7, 7, RD)
    return draw


def circle_cursor(v):
    v.ellipse(1, 0, 14, 13, PU)
    v.ellipse(2, 1, 13, 12, PU)
    v.line(7, 3, 7, 10, K)
    v.line(4, 6, 11, 6, K)
    v.line(8, 3, 8, 10, K)


def add_mode(v):
    v.line(0, 13, 5, 7, K)
    v.line(5, 7, 9, 13, K)
    node(v, 0, 13)
    node(v, 9, 13)
    node(v, 5, 7)
    v.fill(10, 1, 11, 8, GN)
    v.fill(7, 4, 14, 5, GN)
    v.text(1, 0, "E", K)


def tablet(v):
    v.rect(0, 4, 13, 14, K, GR)
    v.rect(2, 6, 11, 12, K, PA)
    v.line(5, 9, 14, 0, K)
    v.line(6, 9, 15, 0, K)
    v.dot(4, 10, BL)
    v.dot(5, 10, BL)


def help_(v):
    v.ellipse(1, 0, 14, 13, K, BL)
    for x, y in ((5, 3), (6, 2), (7, 2), (8, 2), (9, 2), (10, 3), (10, 4), (9, 5), (8, 6),
                 (7, 7), (7, 8)):
        v.fill(x, y, x, y + 1, WH)
    v.fill(7, 10, 8, 11, WH)


def dim_auto_length(v):
    # A dimension whose label is computed: "=" over the line.
    v.line(1, 8, 1, 14, K)
    v.line(14, 8, 14, 14, K)
    dim_arrow(v, 2, 11, 13, 11, BL)
    v.line(5, 2, 10, 2, K)
    v.line(5, 5, 10, 5, K)


def dim_create(v):
    # A new dimension: the line with a green plus.
    v.line(1, 7, 1, 13, K)
    v.line(10, 7, 10, 13, K)
    dim_arrow(v, 2, 10, 9, 10, BL)
    v.fill(12, 0, 13, 7, GN)
    v.fill(9, 3, 15, 4, GN)


def dim_diagonal_snaps(v):
    # A slanted dimension line snapping to a corner.
    v.rect(1, 8, 6, 13, K, PA)
    v.line(6, 8, 14, 1, BL)
    v.line(7, 8, 14, 2, BL)
    node(v, 6, 8, RD)


def dim_link(v):
    # Two chain links: handles tied to their graphics.
    v.ellipse(0, 4, 8, 10, K)
    v.ellipse(7, 4, 15, 10, K)
    v.line(4, 7, 11, 7, BL)


def dim_arrows(kind):
    def draw(v):
        v.line(1, 7, 14, 7, K)
        for x, d in ((1, 1), (14, -1)):
            if kind == 1:  # filled heads
                for i in range(1, 5):
                    v.line(x + i * d, 7 - i, x + i * d, 7 + i, K)
            elif kind == 2:  # open heads
                for i in range(1, 5):
                    v.dot(x + i * d, 7 - i, K)
                    v.dot(x + i * d, 7 + i, K)
            else:  # architectural ticks
                v.line(x - 2 + 2 * d, 10, x + 2 + 2 * d, 4, K)
    return draw


def white_dimensions(v):
    v.rect(0, 2, 15, 12, K, WH)
    v.line(2, 5, 2, 9, GR)
    v.line(13, 5, 13, 9, GR)
    dim_arrow(v, 3, 7, 12, 7, GR)


def dim_delete(v):
    v.line(0, 9, 0, 14, K)
    v.line(9, 9, 9, 14, K)
    dim_arrow(v, 1, 12, 8, 12, BL)
    for d in (0, 1):
        v.line(8 + d, 0, 14 + d, 6, RD)
        v.line(14 + d, 0, 8 + d, 6, RD)


# Icon labels of property-bar boxes: 16 x 20, the glyph centred on a box.
LW, LH = 16, 20


def x_label(v):
    v.line(2, 5, 9, 14, K)
    v.line(3, 5, 10, 14, K)
    v.line(9, 5, 2, 14, K)
    v.line(10, 5, 3, 14, K)
    dim_arrow(v, 2, 17, 13, 17, BL)


def y_label(v):
    v.line(1, 4, 4, 8, K)
    v.line(2, 4, 5, 8, K)
    v.line(8, 4, 5, 8, K)
    v.line(9, 4, 6, 8, K)
    v.fill(4, 9, 5, 14, K)
    dim_arrow(v, 13, 3, 13, 15, BL)


def width_label(v):
    v.line(1, 5, 1, 15, K)
    v.line(14, 5, 14, 15, K)
    dim_arrow(v, 2, 10, 13, 10, BL)


def height_label(v):
    v.line(2, 3, 13, 3, K)
    v.line(2, 16, 13, 16, K)
    dim_arrow(v, 7, 4, 7, 15, BL)


def grid_label(horizontal):
    def draw(v):
        if horizontal:
            for i in (1, 7, 13):
                v.line(i, 2, i, 14, GR)
                v.line(1, i + 1, 13, i + 1, GR)
            v.line(1, 2, 7, 2, RD)
            dim_arrow(v, 1, 17, 7, 17, BL)
        else:
            for i in (0, 6, 12):
                v.line(i * 5 // 6, 3, i * 5 // 6, 15, GR)
                v.line(0, i + 3, 10, i + 3, GR)
            v.line(10, 3, 10, 9, RD)
            dim_arrow(v, 14, 3, 14, 9, BL)
    return draw


def radius_label(v):
    v.ellipse(0, 3, 14, 17, K)
    v.fill(6, 9, 8, 11, K)
    v.line(7, 10, 12, 5, RD)
    v.line(8, 10, 13, 5, RD)


def angle_label(v):
    v.line(1, 15, 14, 15, K)
    v.line(1, 15, 11, 3, K)
    v.line(2, 15, 12, 3, K)
    for x, y in ((8, 15), (8, 14), (8, 13), (8, 12), (7, 11), (7, 10)):
        v.dot(x, y, RD)


def tangency_label(v):
    v.ellipse(3, 7, 12, 16, K, PA)
    v.line(0, 6, 15, 6, BL)
    v.line(0, 7, 15, 7, BL)
    v.fill(7, 5, 8, 8, RD)


LABELS = [
    # The Neon Tools bar's read-only fields.
    (233, svg('label-total', LW, LH)), (31039, svg('label-tube', LW, LH)),
    (31038, svg('label-object', LW, LH)),
    (31011, width_label), (31012, height_label), (31025, x_label), (31026, y_label),
    (31028, angle_label), (31029, tangency_label), (31033, radius_label),
    (31035, grid_label(True)), (31036, grid_label(False)),
]


# Command id -> drawing. The order is the order of the strip.

ICONS = [
    # The class library's standard commands the early bars use.
    (57600, new), (57601, opn), (57603, save), (57607, print_), (57635, cut), (57634, copy),
    (57637, paste), (23694, undo), (23695, redo), (23431, pin(False)), (23432, pin(True)),
    (23640, list_end),
    # File and edit.
    (101, new), (102, opn), (103, save), (175, cut), (176, copy), (177, paste),
    (152, import_), (153, export), (139, print_), (23649, svg('pdf-export')),
    # Side-bar tabs and colours.
    (23100, layers), (33038, history), (111, svg('led-tab')), (23761, fill_color),
    (23762, stroke_color), (184, colours),
    # Groups and loops.
    (205, group_all), (302, create_group), (121, ungroup), (284, break_loops),
    (229, break_apart), (222, combine),
    # View and layout.
    (4800, lock), (278, auto_square), (285, guides), (143, grid), (286, rulers),
    (10018, loop_direction), (22032, one_up), (22033, one_down),
    (24187, svg('draw-standard')), (24190, svg('draw-high-quality')), (24564, svg('draw-next')),
    (23221, snap_guides), (24379, selectable_guides), (148, snap_grid),
    (13476, svg('sign-blank')), (13472, use_layout_size), (23630, dropper),
    (23437, edge_guide('L')), (23441, edge_guide('T')), (23438, edge_guide('R')),
    (23440, edge_guide('B')),
    # Arrange.
    (8269, step_repeat), (231, align('L')), (232, align('C')), (233, align('R')),
    (23251, align('T')), (23349, align('M')), (23252, align('B')), (240, centre(True)),
    (242, centre(False)), (249, centre_layout), (22014, stack), (258, mirror(True)),
    (259, mirror(False)), (256, duplicate),
    # Zoom.
    (1257, zoom('+')), (1258, zoom('-')), (214, zoom('A')), (914, zoom('O')),
    (23263, zoom_layout),
    # Effects.
    (154, outline), (289, weld), (24500, image_fills), (23534, svg('inline')),
    (23025, svg('offset')), (23057, svg('shadow')), (23091, svg('blend')),
    (24771, svg('bevel')), (25238, svg('glow')), (25242, svg('emboss')),
    (25281, svg('texture')), (22016, svg('subtract')), (221, svg('intersect')),
    (220, svg('exclude')), (282, svg('smooth')), (207, svg('node-reduce')),
    (305, svg('clean')), (23481, svg('contour')), (23506, svg('clip')),
    (22025, svg('distort')), (23546, svg('trace')), (155, svg('shape')),
    # Tools.
    (117, layout_tool), (1117, layout_tool), (161, node_edit), (160, loop_edit),
    (198, digitize), (130, neon), (15116, led_centreline), (309, text_editor),
    (163, text_entry), (24614, led), (127, svg('cut-path')), (144, rectangle),
    (192, square), (145, ellipse), (193, circle), (191, rounded), (22015, polygon),
    (24067, arrow_tool), (22031, dimensions), (22018, measure), (11001, vectorize),
    (1163, acquire), (23825, svg('scan')), (23724, svg('font-divider')), (23077, crop),
    (23821, svg('extrude')), (33006, svg('neon-outline')), (170, svg('tube')),
    (196, svg('submit')),
    # The layout bar's default size and resize lock.
    (7905, default_layout_size), (24403, resize_lock),
    # The Vector bar's image buttons.
    (169, allow_editing), (23887, corner_tangent), (26245, square_up_end),
    (6511, delete_vector), (1264, node_mirror(False)), (1265, node_mirror(True)),
    (23443, node_guide(True)), (23442, node_guide(False)), (167, circle_cursor),
    (24323, add_mode), (24120, tablet), (23711, help_),
    # The Dimension bar's image buttons.
    (23503, dim_auto_length), (23405, dim_create), (23545, dim_diagonal_snaps),
    (23606, dim_link), (23420, dim_arrows(1)), (23421, dim_arrows(2)), (23423, dim_arrows(3)),
    (6518, white_dimensions), (23448, dim_delete),
    # The Neon Tools bar's buttons that no other bar draws.
    (166, svg('neon-bend')), (171, svg('neon-open')), (1181, svg('neon-block')),
    (246, svg('insert-vector')), (123, svg('to-line')), (124, svg('to-arc')),
    (253, svg('break-loop')), (172, svg('double-back')), (23683, svg('reverse')),
    (1107, svg('neon-display')), (1105, svg('connect')), (23010, svg('join')),
    (23837, svg('tube-support')), (23954, svg('neon-view')), (33025, svg('neon-window')),
    (23643, svg('neon-view-lit')),
    # The Layout bar's colour-management switch and centre guides.
    (24081, svg('colour-managed')), (25119, svg('guide-vertical-centre')),
    (25120, svg('guide-horizontal-centre')),
    # The dynamic effects tools, offered in the effects family.
    (33086, svg('dynamic-contour')), (33085, svg('dynamic-shadow')),
    # Outline and Inline beside Offset on the Effects bar; freehand drawing.
    (1525, outline_only), (24220, inline), (25196, freehand),
]


def png(width, height, rows):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0,
                                                               0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    ids = [i for i, _ in ICONS]
    assert len(ids) == len(set(ids)), "a command drawn twice"
    strip = [[] for _ in range(H)]
    for _, draw in ICONS:
        v = Canvas()
        draw(v)
        for y in range(H):
            strip[y].extend(v.px[y])
    out = os.path.join('resources', 'toolbars')
    with open(os.path.join(out, '6.png'), 'wb') as f:
        f.write(png(W * len(ICONS), H, strip))
    with open(os.path.join(out, '6.txt'), 'w') as f:
        f.write('%d %d\n' % (W, H))
        for i in range(0, len(ids), 12):
            f.write(' '.join(str(n) for n in ids[i:i + 12]) + '\n')
    # The vector originals of the pictures drawn from SVG, for the program to
    # render at the size and pixel ratio a button asks: one "<id> <length>"
    # line per picture followed by that many bytes of SVG.
    with open(os.path.join(out, '6.svgs'), 'wb') as f:
        for ident, draw in ICONS:
            name = getattr(draw, 'icon', None)
            if name:
                with open(os.path.join(ICON_FOLDER, name + '.svg'), 'rb') as g:
                    data = g.read()
                f.write(b'%d %d\n' % (ident, len(data)) + data)
    for ident, draw in LABELS:
        # 233 names both Align Right and the Total label: a label is a file
        # of its own, the strip holds the command's picture.
        assert ident not in ids or ident == 233, "a label with a command's id"
        width = getattr(draw, 'width', LW)
        v = Canvas(width, LH)
        draw(v)
        with open(os.path.join(out, '%d.png' % ident), 'wb') as f:
            f.write(png(width, LH, v.px))


if __name__ == '__main__':
    main()
