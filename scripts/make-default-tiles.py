#!/usr/bin/env python3
"""Draws the default image-fill library of data/Tiles: three categories
(Wood, Metal, Brick) of two seamless 128 x 128 PNG tiles each, made from
generated textures (periodic waves and a periodic value noise), no outside
pictures. Needs only the standard library.

Run from the repository's root: python3 scripts/make-default-tiles.py
"""
import math
import os
import random
import struct
import zlib

N = 128


def png(rows):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def noise(seed, cells):
    """Smooth value noise that wraps around the tile: cells x cells lattice."""
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x * cells / N, y * cells / N
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        b = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return a * (1 - ty) + b * ty

    return at


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def wood(light, dark, seed):
    n = noise(seed, 8)
    rows = []
    for y in range(N):
        row = []
        for x in range(N):
            # Grain lines along x, bent by the noise; four rings per tile.
            v = math.sin(2 * math.pi * (4 * y / N + 0.6 * n(x, y)))
            row.append(mix(light, dark, 0.5 + 0.5 * v * v * v))
        rows.append(row)
    return rows


def metal(base, seed):
    n = noise(seed, 64)
    rnd = random.Random(seed + 1)
    streak = [rnd.random() for _ in range(N)]
    rows = []
    for y in range(N):
        row = []
        for x in range(N):
            # Brushed: rows of fine streaks, a faint sheen across the tile.
            t = 0.55 * streak[y] + 0.25 * n(x, y) + 0.2 * math.cos(2 * math.pi * x / N)
            row.append(mix(tuple(c // 2 for c in base), base, 0.4 + 0.6 * t))
        rows.append(row)
    return rows


def brick(face, mortar, seed):
    n = noise(seed, 16)
    rows = []
    for y in range(N):
        row = []
        course = y // 32
        for x in range(N):
            xx = (x + (course % 2) * 32) % N
            joint = y % 32 < 3 or xx % 64 < 3
            if joint:
                row.append(mix(mortar, (255, 255, 255), 0.2 * n(x, y)))
            else:
                row.append(mix(tuple(c * 3 // 4 for c in face), face, n(x, y)))
        rows.append(row)
    return rows


TILES = {
    ('Wood', 'Oak.png'): lambda: wood((214, 170, 112), (150, 100, 52), 1),
    ('Wood', 'Walnut.png'): lambda: wood((128, 86, 54), (70, 44, 26), 2),
    ('Metal', 'Brushed Steel.png'): lambda: metal((200, 204, 210), 3),
    ('Metal', 'Brass.png'): lambda: metal((222, 184, 92), 4),
    ('Brick', 'Red Brick.png'): lambda: brick((168, 64, 44), (190, 184, 172), 5),
    ('Brick', 'Grey Stone.png'): lambda: brick((128, 126, 120), (70, 68, 64), 6),
}


def main():
    for (folder, name), make in TILES.items():
        path = os.path.join('data', 'Tiles', folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(png(make()))


if __name__ == '__main__':
    main()
