// Coverage of rasterized shapes for the raster tests and benchmarks: the
// runs of a sorted cell store swept as AGG's scanline rasterizer sweeps its
// own (non-zero rule, identity gamma), and the per-pixel coverage of plain
// AGG's rasterizer, so that cells made by our code can be compared with
// AGG's own result.
#pragma once

#include <map>
#include <utility>

#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_scanline_u.h>

#include "raster/renderers/CellOutline.h"

using PixelCoverage = std::map<std::pair<int, int>, int>;

// Calls run(x, y, len, alpha) for every run of pixels of one coverage.
template <class Run>
void SweepCells(const CellOutline::Store& store, Run run) {
  if (store.total_cells() == 0) return;
  auto alpha = [](int area) {
    int cover = area >> (agg::poly_subpixel_shift * 2 + 1 - 8);
    if (cover < 0) cover = -cover;
    return cover > 255 ? 255 : cover;
  };
  for (int y = store.min_y(); y <= store.max_y(); ++y) {
    unsigned count = store.scanline_num_cells(y);
    const agg::cell_aa* cells = store.scanline_cells(y);
    int cover = 0;
    while (count) {
      const agg::cell_aa* cell = cells;
      int x = cell->x;
      int area = cell->area;
      cover += cell->cover;
      while (--count) {
        cell = ++cells;
        if (cell->x != x) break;
        area += cell->area;
        cover += cell->cover;
      }
      if (area) {
        if (int a = alpha((cover << (agg::poly_subpixel_shift + 1)) - area)) run(x, y, 1, a);
        ++x;
      }
      if (count && cell->x > x) {
        if (int a = alpha(cover << (agg::poly_subpixel_shift + 1))) run(x, y, cell->x - x, a);
      }
    }
  }
}

inline PixelCoverage CellCoverage(CellOutline& outline) {
  PixelCoverage out;
  SweepCells(outline.Cells(), [&out](int x, int y, int len, int a) {
    for (int i = 0; i < len; ++i) out[{x + i, y}] = a;
  });
  return out;
}

inline PixelCoverage AggCoverage(agg::rasterizer_scanline_aa<>& ras) {
  PixelCoverage out;
  agg::scanline_u8 sl;
  if (!ras.rewind_scanlines()) return out;
  sl.reset(ras.min_x(), ras.max_x());
  while (ras.sweep_scanline(sl)) {
    unsigned spans = sl.num_spans();
    for (auto span = sl.begin(); spans; --spans, ++span) {
      for (int i = 0; i < span->len; ++i) {
        if (span->covers[i]) out[{span->x + i, sl.y()}] = span->covers[i];
      }
    }
  }
  return out;
}
