// The anti-aliasing cells of one shape (AGG's 1/256-pixel grid, AGG's
// cell arithmetic) kept in one array of the store's own, grown to what the
// shape needs and kept at its capacity when emptied. Sorting puts the
// cells themselves in row and column order, in place, so that a sweep
// reads each row's cells one after the other: a layout of many small
// shapes keeps each shape's cells in a few cache lines of its own instead
// of a 64 kB block each, read through an array of pointers. At most
// kMaxCells cells are kept; cells beyond are dropped.
#pragma once

#include <climits>
#include <vector>

#include <agg2/agg_rasterizer_scanline_aa_nogamma.h>

class CellStore {
 public:
  using cell_type = agg::cell_aa;
  static constexpr unsigned kMaxCells = 1024u * 4096u;

  CellStore() = default;
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  // Removes every cell and clears the bounds; the arrays keep their room.
  void reset();
  // Adds the cells of a line between two points in 1/256 pixel.
  void line(int x1, int y1, int x2, int y2);
  // Puts the cells in row order, each row in column order; cells of the
  // same pixel stay apart (a sweep adds them up). Later calls do nothing.
  void sort_cells();

  // The cell bounds of the lines added (whole pixels).
  int min_x() const { return m_MinX; }
  int min_y() const { return m_MinY; }
  int max_x() const { return m_MaxX; }
  int max_y() const { return m_MaxY; }
  unsigned total_cells() const { return static_cast<unsigned>(m_Cells.size()); }
  bool sorted() const { return m_Sorted; }
  // A row's cells of a sorted store, min_y() <= y <= max_y().
  unsigned scanline_num_cells(unsigned y) const {
    const unsigned row = y - static_cast<unsigned>(m_MinY);
    return m_RowStarts[row + 1] - m_RowStarts[row];
  }
  const cell_type* scanline_cells(unsigned y) const {
    return m_Cells.data() + m_RowStarts[y - static_cast<unsigned>(m_MinY)];
  }

 private:
  void SetCurrentCell(int x, int y) {
    if (((static_cast<unsigned>(x) - static_cast<unsigned>(m_CurrentX)) |
         (static_cast<unsigned>(y) - static_cast<unsigned>(m_CurrentY))) != 0) {
      AddCurrentCell();
      m_CurrentX = x;
      m_CurrentY = y;
      m_Cover = 0;
      m_Area = 0;
    }
  }
  void AddCurrentCell() {
    if ((m_Area | m_Cover) && m_Cells.size() < kMaxCells) {
      cell_type cell;
      cell.x = m_CurrentX;
      cell.y = m_CurrentY;
      cell.cover = m_Cover;
      cell.area = m_Area;
      m_Cells.push_back(cell);
    }
  }
  // No cell yet.
  void ClearCurrentCell() {
    m_CurrentX = m_CurrentY = INT_MAX;
    m_Cover = m_Area = 0;
  }
  void RenderHorizontalLine(int ey, int x1, int y1, int x2, int y2);

  std::vector<cell_type> m_Cells;
  // Row r's cells start at m_RowStarts[r] (r from min_y); one entry more
  // ends the last row.
  std::vector<unsigned> m_RowStarts;
  // The cell being added to. Its four values are kept apart, so that a
  // cell is put together from four loads, each answered by the store of
  // the same value before it, not from one load across four stores.
  int m_Cover = 0;
  int m_MinX = INT_MAX;
  int m_Area = 0;
  int m_MinY = INT_MAX;
  int m_CurrentX = INT_MAX;
  int m_MaxX = INT_MIN;
  int m_CurrentY = INT_MAX;
  int m_MaxY = INT_MIN;
  bool m_Sorted = false;
};
