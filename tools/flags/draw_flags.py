#!/usr/bin/env python3
"""Draws the flag pictures of the shipped languages into languages/.

Each picture is a 48 x 48 BMP (the size of a language slot of the options
dialog): the flag, 3:2, framed in grey, on the window background. Only the
standard library is used, so the pictures can be redrawn anywhere.
Usage: tools/flags/draw_flags.py [OUT_DIR]   (default: languages/)
"""
import math
import os
import struct
import sys

SIZE = 48
FLAG_W, FLAG_H = 44, 30
LEFT, TOP = (SIZE - FLAG_W) // 2, (SIZE - FLAG_H) // 2
BACKGROUND = (248, 247, 237)
FRAME = (120, 120, 120)


def write_bmp(path, pixel):
    """pixel(x, y) -> (r, g, b) for x, y in 0..SIZE-1, y = 0 at the top."""
    rows = bytearray()
    for y in reversed(range(SIZE)):  # BMP rows run bottom-up
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            rows += bytes((b, g, r))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + rows)


def framed(flag):
    """The picture of a flag given as flag(u, v), u and v from 0 to 1."""
    def pixel(x, y):
        fx, fy = x - LEFT, y - TOP
        if not (0 <= fx < FLAG_W and 0 <= fy < FLAG_H):
            return BACKGROUND
        if fx in (0, FLAG_W - 1) or fy in (0, FLAG_H - 1):
            return FRAME
        return flag((fx + 0.5) / FLAG_W, (fy + 0.5) / FLAG_H)
    return pixel


def german(u, v):
    return [(0, 0, 0), (221, 0, 0), (255, 206, 0)][min(int(v * 3), 2)]


def italian(u, v):
    return [(0, 146, 70), (255, 255, 255), (206, 43, 55)][min(int(u * 3), 2)]


def union_jack(u, v):
    blue, white, red = (1, 33, 105), (255, 255, 255), (200, 16, 46)
    x, y = (u - 0.5) * 60, (v - 0.5) * 30  # the flag's own 60 x 30 units
    if abs(x) <= 2 or abs(y) <= 2:
        return red
    if abs(x) <= 5 or abs(y) <= 5:
        return white
    # Diagonals: distance from the lines y = +-x/2, in flag units.
    d1 = abs(y - x / 2) / math.hypot(1, 0.5)
    d2 = abs(y + x / 2) / math.hypot(1, 0.5)
    if min(d1, d2) <= 1.2:
        return red
    if min(d1, d2) <= 3:
        return white
    return blue


def default_flag(u, v):
    """A globe: no flag of its own for the language."""
    x, y = (u - 0.5) * 44, (v - 0.5) * 30
    r = math.hypot(x, y)
    ring = abs(r - 11) <= 0.9
    inside = r < 11
    meridian = inside and (abs(x) <= 0.6 or abs(abs(x) - 11 * 0.55 * math.sqrt(max(0.0, 1 - (y / 11) ** 2))) <= 0.7)
    parallel = inside and (abs(y) <= 0.6 or abs(abs(y) - 5.5) <= 0.6)
    if ring or meridian or parallel:
        return (30, 80, 150)
    return (235, 240, 248) if inside else (210, 214, 220)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'languages')
    for name, flag in (('Deutsch', german), ('Italiano', italian), ('English', union_jack),
                       ('DefaultFlag', default_flag)):
        write_bmp(os.path.join(out, name + '.bmp'), framed(flag))
        print('wrote', os.path.join(out, name + '.bmp'))


if __name__ == '__main__':
    main()
