#!/usr/bin/env python3
"""Draws the built-in toolbar strip of resource 6 (resources/toolbars/6.png
and 6.txt): one 16 x 15 image per command, rendered from the command's SVG
icon of resources/icons (through rsvg-convert) over the toolbar face colour
0xC0C0C0 (which the program maps to the button face). Also draws the icon
labels that property bars put before their boxes, one
resources/toolbars/<id>.png each (16 x 20, the height of a box), and writes
resources/toolbars/6.svgs, the SVG originals by command id, which the
program renders at the size and pixel ratio a button asks.

Run from the repository's root: python3 scripts/make-toolbar-images.py
"""
import os
import struct
import subprocess
import zlib

W, H = 16, 15
FACE = (0xC0, 0xC0, 0xC0)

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


def draw_icon(name, width, height):
    """The SVG icon of that name, as large as the cell's smaller side, over
    the toolbar face colour: rows of (r, g, b). It is centred upright and
    kept off the cell's left column, so the top-left pixel stays the face
    (what the toolbar takes as a cell's background)."""
    size = min(width, height)
    cell = [[FACE] * width for _ in range(height)]
    x0, y0 = width - size, (height - size) // 2
    for y, row in enumerate(render_svg(name, size)):
        for x, (r, g, b, a) in enumerate(row):
            cell[y0 + y][x0 + x] = tuple((c * a + f * (255 - a) + 127) // 255
                                         for c, f in zip((r, g, b), FACE))
    return cell


# Icon labels of property-bar boxes: 16 x 20, the picture centred on a box.
LW, LH = 16, 20

LABELS = [
    # The Neon Tools bar's read-only fields and the boxes of the other bars.
    (233, 'label-total'), (31039, 'label-tube'), (31038, 'label-object'), (31011, 'label-width'),
    (31012, 'label-height'), (31025, 'label-x'), (31026, 'label-y'), (31028, 'label-angle'),
    (31029, 'label-tangency'), (31033, 'label-radius'), (31035, 'label-grid-horizontal'),
    (31036, 'label-grid-vertical'),
]


# Command id -> icon name. The order is the order of the strip.
ICONS = [
    # The class library's standard commands the early bars use.
    (57600, 'document-new'), (57601, 'document-open'), (57603, 'document-save'),
    (57607, 'document-print'), (57635, 'edit-cut'), (57634, 'edit-copy'), (57637, 'edit-paste'),
    (23694, 'edit-undo'), (23695, 'edit-redo'), (23431, 'pin-in'), (23432, 'pin-out'),
    (23640, 'list-end'),
    # File and edit.
    (101, 'document-new'), (102, 'document-open'), (103, 'document-save'), (175, 'edit-cut'),
    (176, 'edit-copy'), (177, 'edit-paste'), (152, 'import'), (153, 'export'),
    (139, 'document-print'), (23649, 'pdf-export'),
    # Side-bar tabs and colours.
    (23100, 'layers'), (33038, 'history'), (111, 'led-tab'), (23761, 'fill-colour'),
    (23762, 'stroke-colour'), (184, 'colours'),
    # Groups and loops.
    (205, 'group-all'), (302, 'group'), (121, 'ungroup'), (284, 'break-loops'),
    (229, 'break-apart'), (222, 'combine'),
    # View and layout.
    (4800, 'lock'), (278, 'auto-square'), (285, 'guides'), (143, 'grid'), (286, 'rulers'),
    (10018, 'loop-direction'), (22032, 'one-up'), (22033, 'one-down'), (24187, 'draw-standard'),
    (24190, 'draw-high-quality'), (24564, 'draw-next'), (23221, 'snap-guides'),
    (24379, 'selectable-guides'), (148, 'snap-grid'), (13476, 'sign-blank'),
    (13472, 'use-layout-size'), (23630, 'dropper'), (23437, 'edge-guide-left'),
    (23441, 'edge-guide-top'), (23438, 'edge-guide-right'), (23440, 'edge-guide-bottom'),
    # Arrange.
    (8269, 'step-repeat'), (231, 'align-left'), (232, 'align-centre'), (233, 'align-right'),
    (23251, 'align-top'), (23349, 'align-middle'), (23252, 'align-bottom'),
    (240, 'centre-horizontal'), (242, 'centre-vertical'), (249, 'centre-layout'), (22014, 'stack'),
    (258, 'mirror-horizontal'), (259, 'mirror-vertical'), (256, 'duplicate'),
    # Zoom.
    (1257, 'zoom-in'), (1258, 'zoom-out'), (214, 'zoom-all'), (914, 'zoom-objects'),
    (23263, 'zoom-layout'),
    # Effects.
    (154, 'outline'), (289, 'weld'), (24500, 'image-fill'), (23534, 'inline'), (23025, 'offset'),
    (23057, 'shadow'), (23091, 'blend'), (24771, 'bevel'), (25238, 'glow'), (25242, 'emboss'),
    (25281, 'texture'), (22016, 'subtract'), (221, 'intersect'), (220, 'exclude'), (282, 'smooth'),
    (207, 'node-reduce'), (305, 'clean'), (23481, 'contour'), (23506, 'clip'), (22025, 'distort'),
    (23546, 'trace'), (155, 'shape'),
    # Tools.
    (117, 'select'), (1117, 'select'), (161, 'node-edit'), (160, 'loop-edit'), (198, 'digitize'),
    (130, 'neon'), (15116, 'led-centreline'), (309, 'text-edit'), (163, 'text-entry'),
    (24614, 'led-channel'), (127, 'cut-path'), (144, 'rectangle'), (192, 'square'),
    (145, 'ellipse'), (193, 'circle'), (191, 'rounded-rectangle'), (22015, 'polygon'),
    (24067, 'arrow-shape'), (22031, 'dimension'), (22018, 'measure'), (11001, 'vectorize'),
    (1163, 'acquire'), (23825, 'scan'), (23724, 'font-divider'), (23077, 'crop'),
    (23821, 'extrude'), (33006, 'neon-outline'), (170, 'tube'), (196, 'submit'),
    # The layout bar's default size and resize lock.
    (7905, 'default-layout-size'), (24403, 'resize-lock'),
    # The Vector bar's image buttons.
    (169, 'allow-editing'), (23887, 'corner-tangent'), (26245, 'square-up-end'),
    (6511, 'delete-vector'), (1264, 'node-mirror-off'), (1265, 'node-mirror-on'),
    (23443, 'node-guide-on'), (23442, 'node-guide-off'), (167, 'circle-cursor'),
    (24323, 'add-mode'), (24120, 'tablet'), (23711, 'help'),
    # The Dimension bar's image buttons.
    (23503, 'dim-auto-length'), (23405, 'dim-create'), (23545, 'dim-diagonal-snaps'),
    (23606, 'dim-link'), (23420, 'dim-arrows-one'), (23421, 'dim-arrows-both'),
    (23423, 'dim-arrows-none'), (6518, 'white-dimensions'), (23448, 'dim-delete'),
    # The Neon Tools bar's buttons that no other bar draws.
    (166, 'neon-bend'), (171, 'neon-open'), (1181, 'neon-block'), (246, 'insert-vector'),
    (123, 'to-line'), (124, 'to-arc'), (253, 'break-loop'), (172, 'double-back'),
    (23683, 'reverse'), (1107, 'neon-display'), (1105, 'connect'), (23010, 'join'),
    (23837, 'tube-support'), (23954, 'neon-view'), (33025, 'neon-window'),
    (23643, 'neon-view-lit'),
    # The Layout bar's colour-management switch and centre guides.
    (24081, 'colour-managed'), (25119, 'guide-vertical-centre'),
    (25120, 'guide-horizontal-centre'),
    # The dynamic effects tools, offered in the effects family.
    (33086, 'dynamic-contour'), (33085, 'dynamic-shadow'),
    # Outline and Inline beside Offset on the Effects bar; freehand drawing.
    (1525, 'outline-only'), (24220, 'inline-only'), (25196, 'freehand'),
    # The Loop Edit bar's buttons.
    (159, 'reverse-loop'), (199, 'close-loop'), (203, 'open-loop'), (1287, 'loop-numbers'),
    (23403, 'delete-loop'), (22021, 'loop-to-circle'), (24109, 'resequence-loops'),
    # The freehand LED bar's modes.
    (6227, 'led-parallel-horizontal'), (6231, 'led-parallel-vertical'), (26400, 'led-grid'),
    (26406, 'led-full-grid'), (26125, 'led-hybrid'), (26096, 'led-density-stats'),
    (6249, 'led-power-supply'),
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
    for _, name in ICONS:
        for y, row in enumerate(draw_icon(name, W, H)):
            strip[y].extend(row)
    out = os.path.join('resources', 'toolbars')
    with open(os.path.join(out, '6.png'), 'wb') as f:
        f.write(png(W * len(ICONS), H, strip))
    with open(os.path.join(out, '6.txt'), 'w') as f:
        f.write('%d %d\n' % (W, H))
        for i in range(0, len(ids), 12):
            f.write(' '.join(str(n) for n in ids[i:i + 12]) + '\n')
    # The SVG originals of the strip's pictures, for the program to render at
    # the size and pixel ratio a button asks: one "<id> <length>" line per
    # command followed by that many bytes of SVG.
    with open(os.path.join(out, '6.svgs'), 'wb') as f:
        for ident, name in ICONS:
            with open(os.path.join(ICON_FOLDER, name + '.svg'), 'rb') as g:
                data = g.read()
            f.write(b'%d %d\n' % (ident, len(data)) + data)
    for ident, name in LABELS:
        # 233 names both Align Right and the Total label: a label is a file
        # of its own, the strip holds the command's picture.
        assert ident not in ids or ident == 233, "a label with a command's id"
        with open(os.path.join(out, '%d.png' % ident), 'wb') as f:
            f.write(png(LW, LH, draw_icon(name, LW, LH)))


if __name__ == '__main__':
    main()
