/*
 * Keeps a row-major table of colour records that is written by cell, read by cell or pixel, and
 * searched by colour. Resize sets the counts that the bounds checks rely on, so it has to run
 * before cells are stored.
 */
#include "ui/colour/HSVColorGrid.h"

#include <algorithm>
#include <cmath>

void CHSVColorGrid::Resize(int left, int top, int right, int bottom, int columns, int rows) {
  rect_ = RECT{left, top, right, bottom};
  cells_.clear();
  // The counts drop to 0 before the size is checked, so a refused size leaves them in step with
  // the empty vector.
  columns_ = 0;
  rows_ = 0;
  if (columns <= 0 || rows <= 0) return;
  // Multiplied in 64 bits, since 70000 by 70000 would overflow an int before the limit could
  // refuse it.
  const long long count = static_cast<long long>(columns) * rows;
  if (count > kMaxCells) return;
  cells_.assign(static_cast<std::size_t>(count), CColor6());
  columns_ = columns;
  rows_ = rows;
}

void CHSVColorGrid::SetCell(int column, int row, const CColor6& color) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  cells_[static_cast<std::size_t>(row) * columns_ + column] = color;
}

CColor6 CHSVColorGrid::GetCell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return CColor6();
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

CColor6 CHSVColorGrid::GetCellAt(int x, int y) const {
  if (cells_.empty()) return CColor6();
  // One cell stands for one pixel: with left 20 and 100 columns, x = 25 gives column 5 and x = 500
  // is held at 99. The empty test above is needed because clamp must not get an upper bound of -1.
  const int column = std::clamp(x - static_cast<int>(rect_.left), 0, columns_ - 1);
  const int row = std::clamp(y - static_cast<int>(rect_.top), 0, rows_ - 1);
  return GetCell(column, row);
}

POINT CHSVColorGrid::FindNearest(const CColor6& color, float hueHint) const {
  POINT best{-1, -1};
  if (cells_.empty()) return best;
  CColor6 hsv = color;
  hsv.ConvertToHSV(hueHint);
  const float saturation = hsv.GetComponent(1);
  const float value = hsv.GetComponent(2);
  float bestSaturation = 10000000.0f;
  float bestValue = 10000000.0f;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const CColor6& cell = cells_[static_cast<std::size_t>(row) * columns_ + column];
      const float ds = std::fabs(cell.GetComponent(1) - saturation);
      const float dv = std::fabs(cell.GetComponent(2) - value);
      if (ds < bestSaturation) {
        bestSaturation = ds;
        best.x = column;
      }
      if (dv < bestValue) {
        bestValue = dv;
        best.y = row;
      }
    }
  }
  return best;
}
