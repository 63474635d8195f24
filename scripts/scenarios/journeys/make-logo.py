#!/usr/bin/env python3
"""Writes a customer's logo as PDF and EPS into the folder given: a red
badge of two overlapping filled curves (the pieces a sign maker welds) and
a blue bar shaded by a linear gradient from light to deep blue, 2000 by
1200 points (a sign's size) on a page of that size."""
import os
import sys

import cairo

RED = (200 / 255, 30 / 255, 40 / 255)
LIGHT_BLUE = (120 / 255, 180 / 255, 250 / 255)
DEEP_BLUE = (10 / 255, 40 / 255, 160 / 255)
SCALE = 10


def draw(ctx):
    ctx.scale(SCALE, SCALE)
    # Two rounded lobes, each a closed path of Bezier curves, overlapping.
    ctx.set_source_rgb(*RED)
    for cx in (45, 85):
        ctx.move_to(cx, 10)
        ctx.curve_to(cx + 38, 10, cx + 38, 80, cx, 80)
        ctx.curve_to(cx - 38, 80, cx - 38, 10, cx, 10)
        ctx.close_path()
        ctx.fill()
    # The bar, shaded along its length.
    shade = cairo.LinearGradient(140, 0, 195, 0)
    shade.add_color_stop_rgb(0, *LIGHT_BLUE)
    shade.add_color_stop_rgb(1, *DEEP_BLUE)
    ctx.rectangle(140, 10, 55, 100)
    ctx.set_source(shade)
    ctx.fill()


def main():
    folder = sys.argv[1]
    pdf = cairo.PDFSurface(os.path.join(folder, "logo.pdf"), 200 * SCALE, 120 * SCALE)
    draw(cairo.Context(pdf))
    pdf.finish()
    eps = cairo.PSSurface(os.path.join(folder, "logo.eps"), 200 * SCALE, 120 * SCALE)
    eps.set_eps(True)
    draw(cairo.Context(eps))
    eps.finish()


if __name__ == "__main__":
    main()
