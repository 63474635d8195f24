// A cell outline seen by AGG's scanline renderer as a rasterizer: its
// sorted cells are swept row by row into scanlines with the coverage rule
// of the engine (non-zero or even-odd, 256 levels), each coverage passed
// through a 256-entry gamma table, every span moved by an offset. With the
// column guard, an outline whose cells span more than the guard's columns
// sweeps nothing.
#pragma once

#include <climits>
#include <cstdint>

#include "raster/renderers/CellOutline.h"

// The fixed coverage gamma of prepared outlines, rising from 0 to 255.
extern const std::uint8_t DefaultCoverageGamma[256];

class OutlineRasterizer {
 public:
  // 1 past the largest column minus the smallest, plus 2, above this:
  // nothing is swept (prepared outlines only).
  static constexpr int kColumnGuard = 32000;

  explicit OutlineRasterizer(CellOutline* outline, bool guarded);

  void SetNonZero(bool nonZero) { m_NonZero = nonZero; }
  bool IsNonZero() const { return m_NonZero; }
  void SetGamma(const std::uint8_t table[256]);
  const std::uint8_t* Gamma() const { return m_Gamma; }
  void SetOffset(int dx, int dy) {
    m_Dx = dx;
    m_Dy = dy;
  }
  CellOutline& Outline() { return *m_Outline; }
  // Only the rows top .. bottom - 1 (after the offset and the outline's
  // shift) are swept: the rows a clip keeps, so that a strip of a page
  // does not sweep the rows of the others. Every row is swept without.
  void SetRows(int top, int bottom) {
    m_RowTop = top;
    m_RowBottom = bottom;
  }

  // The coverage of an area value: |v >> 9|, folded by the even-odd rule,
  // at most 255.
  unsigned Coverage(int v) const {
    int c = v >> 9;
    if (c < 0) c = -c;
    if (!m_NonZero) {
      c &= 511;
      if (c > 256) c = 512 - c;
    }
    return c > 255 ? 255u : static_cast<unsigned>(c);
  }

  // ---- AGG's rasterizer interface for render_scanlines.
  bool rewind_scanlines();
  int min_x() const { return m_MinX + m_Dx + m_ShiftX; }
  int max_x() const { return m_MaxX + m_Dx + m_ShiftX; }

  template <class Scanline>
  bool sweep_scanline(Scanline& sl) {
    using Cell = agg::cell_aa;
    const CellOutline::Store& store = *m_Store;
    // The outline's own whole-pixel shift and the offset, in one.
    const int dx = m_Dx + m_ShiftX;
    for (;;) {
      if (m_Y > m_LastY) return false;
      sl.reset_spans();
      unsigned count = store.scanline_num_cells(static_cast<unsigned>(m_Y));
      const Cell* cells = store.scanline_cells(static_cast<unsigned>(m_Y));
      int cover = 0;
      while (count) {
        const Cell* cell = cells;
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
          const unsigned a = Coverage(cover * 512 - area);
          if (a) sl.add_cell(x + dx, m_Gamma[a]);
          ++x;
        }
        if (count && cell->x > x) {
          const unsigned a = Coverage(cover * 512);
          if (a) sl.add_span(x + dx, static_cast<unsigned>(cell->x - x), m_Gamma[a]);
        }
      }
      const int y = m_Y++;
      if (sl.num_spans()) {
        sl.finalize(y + m_Dy + m_ShiftY);
        return true;
      }
    }
  }

 private:
  CellOutline* m_Outline;
  const CellOutline::Store* m_Store = nullptr;
  bool m_Guarded;
  bool m_NonZero = true;
  std::uint8_t m_Gamma[256];
  int m_Dx = 0, m_Dy = 0;
  int m_ShiftX = 0, m_ShiftY = 0;  // the outline's, taken at the rewind
  int m_MinX = 0, m_MaxX = 0;
  int m_Y = 0;
  int m_LastY = 0;  // the last row swept, in the cells' rows
  int m_RowTop = INT_MIN, m_RowBottom = INT_MAX;
};
