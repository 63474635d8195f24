#include "raster/renderers/CellStore.h"

#include <algorithm>
#include <cstddef>

#include <agg2/agg_basics.h>

namespace {

using agg::poly_subpixel_mask;
using agg::poly_subpixel_scale;
using agg::poly_subpixel_shift;

// The sort's room for the cells in row order, one for the thread, so that
// a store keeps only its own cells.
std::vector<agg::cell_aa>& SortRoom() {
  thread_local std::vector<agg::cell_aa> room;
  return room;
}

// A row's cells in column order; rows are short, so an insertion sort,
// longer ones by the library's sort.
void SortRow(agg::cell_aa* first, agg::cell_aa* last) {
  if (last - first > 24) {
    std::sort(first, last, [](const agg::cell_aa& a, const agg::cell_aa& b) { return a.x < b.x; });
    return;
  }
  for (agg::cell_aa* i = first + 1; i < last; ++i) {
    const agg::cell_aa cell = *i;
    agg::cell_aa* j = i;
    while (j > first && (j - 1)->x > cell.x) {
      *j = *(j - 1);
      --j;
    }
    *j = cell;
  }
}

}  // namespace

void CellStore::reset() {
  m_Cells.clear();
  ClearCurrentCell();
  m_Sorted = false;
  m_MinX = m_MinY = INT_MAX;
  m_MaxX = m_MaxY = INT_MIN;
}

void CellStore::RenderHorizontalLine(int ey, int x1, int y1, int x2, int y2) {
  int ex1 = x1 >> poly_subpixel_shift;
  const int ex2 = x2 >> poly_subpixel_shift;
  const int fx1 = x1 & poly_subpixel_mask;
  const int fx2 = x2 & poly_subpixel_mask;

  // Only a change of column: the cell of the end.
  if (y1 == y2) {
    SetCurrentCell(ex2, ey);
    return;
  }
  // Within one cell.
  if (ex1 == ex2) {
    const int delta = y2 - y1;
    m_Cover += delta;
    m_Area += (fx1 + fx2) * delta;
    return;
  }
  // Across cells: the first and last partly, the ones between by the same
  // lift, the remainder spread as a line is drawn.
  int p = (poly_subpixel_scale - fx1) * (y2 - y1);
  int first = poly_subpixel_scale;
  int incr = 1;
  long long dx = static_cast<long long>(x2) - static_cast<long long>(x1);
  if (dx < 0) {
    p = fx1 * (y2 - y1);
    first = 0;
    incr = -1;
    dx = -dx;
  }
  int delta = static_cast<int>(p / dx);
  int mod = static_cast<int>(p % dx);
  if (mod < 0) {
    --delta;
    mod += static_cast<int>(dx);
  }
  m_Cover += delta;
  m_Area += (fx1 + first) * delta;
  ex1 += incr;
  SetCurrentCell(ex1, ey);
  y1 += delta;
  if (ex1 != ex2) {
    p = poly_subpixel_scale * (y2 - y1 + delta);
    int lift = static_cast<int>(p / dx);
    int rem = static_cast<int>(p % dx);
    if (rem < 0) {
      --lift;
      rem += static_cast<int>(dx);
    }
    mod -= static_cast<int>(dx);
    while (ex1 != ex2) {
      delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= static_cast<int>(dx);
        ++delta;
      }
      m_Cover += delta;
      m_Area += poly_subpixel_scale * delta;
      y1 += delta;
      ex1 += incr;
      SetCurrentCell(ex1, ey);
    }
  }
  delta = y2 - y1;
  m_Cover += delta;
  m_Area += (fx2 + poly_subpixel_scale - first) * delta;
}

void CellStore::line(int x1, int y1, int x2, int y2) {
  constexpr long long kWidthLimit = 16384LL << poly_subpixel_shift;
  long long dx = static_cast<long long>(x2) - static_cast<long long>(x1);
  // A line this wide is added as its two halves (the cells' area products
  // stay within an int) and only so.
  if (dx >= kWidthLimit || dx <= -kWidthLimit) {
    const int cx = static_cast<int>((static_cast<long long>(x1) + x2) >> 1);
    const int cy = static_cast<int>((static_cast<long long>(y1) + y2) >> 1);
    line(x1, y1, cx, cy);
    line(cx, cy, x2, y2);
    return;
  }

  long long dy = static_cast<long long>(y2) - static_cast<long long>(y1);
  const int ex1 = x1 >> poly_subpixel_shift;
  const int ex2 = x2 >> poly_subpixel_shift;
  int ey1 = y1 >> poly_subpixel_shift;
  const int ey2 = y2 >> poly_subpixel_shift;
  const int fy1 = y1 & poly_subpixel_mask;
  const int fy2 = y2 & poly_subpixel_mask;

  m_MinX = std::min({m_MinX, ex1, ex2});
  m_MaxX = std::max({m_MaxX, ex1, ex2});
  m_MinY = std::min({m_MinY, ey1, ey2});
  m_MaxY = std::max({m_MaxY, ey1, ey2});

  SetCurrentCell(ex1, ey1);

  // Within one row.
  if (ey1 == ey2) {
    RenderHorizontalLine(ey1, x1, fy1, x2, fy2);
    return;
  }

  int incr = 1;
  // Vertical: one cell a row, the rows between alike.
  if (dx == 0) {
    const int ex = x1 >> poly_subpixel_shift;
    const int twoFx = (x1 - (ex << poly_subpixel_shift)) << 1;
    int first = poly_subpixel_scale;
    if (dy < 0) {
      first = 0;
      incr = -1;
    }
    int delta = first - fy1;
    m_Cover += delta;
    m_Area += twoFx * delta;
    ey1 += incr;
    SetCurrentCell(ex, ey1);
    delta = first + first - poly_subpixel_scale;
    const int area = twoFx * delta;
    while (ey1 != ey2) {
      m_Cover = delta;
      m_Area = area;
      ey1 += incr;
      SetCurrentCell(ex, ey1);
    }
    delta = fy2 - poly_subpixel_scale + first;
    m_Cover += delta;
    m_Area += twoFx * delta;
    return;
  }

  // Several rows: one horizontal run a row.
  long long p = (poly_subpixel_scale - fy1) * dx;
  int first = poly_subpixel_scale;
  if (dy < 0) {
    p = fy1 * dx;
    first = 0;
    incr = -1;
    dy = -dy;
  }
  int delta = static_cast<int>(p / dy);
  int mod = static_cast<int>(p % dy);
  if (mod < 0) {
    --delta;
    mod += static_cast<int>(dy);
  }
  int xFrom = x1 + delta;
  RenderHorizontalLine(ey1, x1, fy1, xFrom, first);
  ey1 += incr;
  SetCurrentCell(xFrom >> poly_subpixel_shift, ey1);
  if (ey1 != ey2) {
    p = poly_subpixel_scale * dx;
    int lift = static_cast<int>(p / dy);
    int rem = static_cast<int>(p % dy);
    if (rem < 0) {
      --lift;
      rem += static_cast<int>(dy);
    }
    mod -= static_cast<int>(dy);
    while (ey1 != ey2) {
      delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= static_cast<int>(dy);
        ++delta;
      }
      const int xTo = xFrom + delta;
      RenderHorizontalLine(ey1, xFrom, poly_subpixel_scale - first, xTo, first);
      xFrom = xTo;
      ey1 += incr;
      SetCurrentCell(xFrom >> poly_subpixel_shift, ey1);
    }
  }
  RenderHorizontalLine(ey1, xFrom, poly_subpixel_scale - first, x2, fy2);
}

void CellStore::sort_cells() {
  if (m_Sorted) return;
  AddCurrentCell();
  ClearCurrentCell();
  if (m_Cells.empty()) return;

  // A count of each row's cells, turned into the rows' starts; the cells
  // are placed by row into the thread's room and copied back.
  const std::size_t rows = static_cast<std::size_t>(m_MaxY - m_MinY) + 1;
  m_RowStarts.assign(rows + 1, 0);
  unsigned* const starts = m_RowStarts.data();
  // Cells come in runs of one row (a line crosses its row's columns
  // first): each run is counted in a register and added at its end, so
  // that the counts do not wait on each other through memory.
  const cell_type* const begin = m_Cells.data();
  const cell_type* const end = begin + m_Cells.size();
  for (const cell_type* c = begin; c < end;) {
    const int y = c->y;
    unsigned run = 0;
    do {
      ++run;
      ++c;
    } while (c < end && c->y == y);
    starts[y - m_MinY + 1] += run;
  }
  for (std::size_t r = 1; r <= rows; ++r) starts[r] += starts[r - 1];
  std::vector<cell_type>& room = SortRoom();
  room.resize(m_Cells.size());
  cell_type* const placed = room.data();
  // Each row's entry counts on as its cells are placed, ending at the next
  // row's start; the entries are then moved one row on.
  for (const cell_type* c = begin; c < end;) {
    const int y = c->y;
    unsigned* const next = &starts[y - m_MinY];
    unsigned at = *next;
    do {
      placed[at++] = *c++;
    } while (c < end && c->y == y);
    *next = at;
  }
  for (std::size_t r = rows; r > 0; --r) starts[r] = starts[r - 1];
  starts[0] = 0;
  std::copy(room.begin(), room.end(), m_Cells.begin());
  cell_type* const cells = m_Cells.data();
  for (std::size_t r = 0; r < rows; ++r)
    if (starts[r + 1] - starts[r] > 1) SortRow(cells + starts[r], cells + starts[r + 1]);
  m_Sorted = true;
}
