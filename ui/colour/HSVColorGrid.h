// CHSVColorGrid: the colour records of the wheel's saturation/value field,
// one per cell, row-major (cell (column, row) at row × columns + column),
// over the field rectangle in wheel pixels. The grid is rebuilt on every
// render; a point is mapped to a cell by its offset from the rectangle's
// top-left corner. A grid of more than 75,350,304 cells is not allocated:
// it stays empty. User-interface thread only.
#pragma once

#include <vector>

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CHSVColorGrid {
 public:
  static constexpr long long kMaxCells = 75350304;

  // Reallocates the cells, all empty colours; a size of no cells, or one
  // beyond kMaxCells, leaves the grid empty (0 columns and rows).
  void Resize(int left, int top, int right, int bottom, int columns, int rows);
  // Stores the colour in the cell; a cell outside the grid is skipped.
  void SetCell(int column, int row, const CColor6& color);
  // A copy of the cell; an empty colour outside the grid.
  CColor6 GetCell(int column, int row) const;
  // The cell at (x − left, y − top) with both indices clamped into the
  // grid; an empty colour for an empty grid.
  CColor6 GetCellAt(int x, int y) const;
  // The column whose saturation and, independently, the row whose value
  // lie closest to the colour's (converted to HSV with the hint as the hue
  // to keep); ties go to the lowest index. (-1, -1) for an empty grid.
  POINT FindNearest(const CColor6& color, float hueHint) const;

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  bool IsEmpty() const { return cells_.empty(); }
  const RECT& GetRect() const { return rect_; }

 private:
  std::vector<CColor6> cells_;
  RECT rect_{0, 0, 0, 0};
  int columns_ = 0;
  int rows_ = 0;
};
