/*
 * Collects a shape's lines as cells while keeping the current point, the loop's start and the
 * columns touched. Cells() ends the adding: once it has sorted, LineTo does nothing and MoveTo
 * begins an empty outline.
 */
#include "raster/renderers/CellOutline.h"

#include <algorithm>

void CellOutline::Reset() {
  cells_.reset();
  currentX_ = currentY_ = startX_ = startY_ = 0;
  minColumn_ = endColumn_ = 0;
  shiftX_ = shiftY_ = 0;
  lineSinceMove_ = false;
  sorted_ = false;
  empty_ = true;
}

void CellOutline::CloseLoop() {
  if (lineSinceMove_ && (currentX_ != startX_ || currentY_ != startY_)) LineTo(startX_, startY_);
  lineSinceMove_ = false;
}

void CellOutline::MoveTo(int x, int y) {
  if (sorted_) Reset();
  CloseLoop();
  currentX_ = startX_ = x;
  currentY_ = startY_ = y;
}

void CellOutline::LineTo(int x, int y) {
  if (sorted_ || (x == currentX_ && y == currentY_)) return;
  cells_.line(currentX_, currentY_, x, y);
  // The shift rounds down and the end is one past: a line from x = 300 to 512 touches columns 1
  // and 2, giving 1 and 3.
  int lo = std::min(currentX_, x) >> agg::poly_subpixel_shift;
  int hi = (std::max(currentX_, x) >> agg::poly_subpixel_shift) + 1;
  if (empty_) {
    minColumn_ = lo;
    endColumn_ = hi;
  } else {
    minColumn_ = std::min(minColumn_, lo);
    endColumn_ = std::max(endColumn_, hi);
  }
  empty_ = false;
  lineSinceMove_ = true;
  currentX_ = x;
  currentY_ = y;
}

const CellOutline::Store& CellOutline::Cells() {
  if (!sorted_) {
    // The loop is closed before sorted_ is set, because LineTo drops every line afterwards.
    CloseLoop();
    cells_.sort_cells();
    sorted_ = true;
  }
  return cells_;
}

void CellOutline::Shift(int dx, int dy) {
  Cells();
  shiftX_ += dx;
  shiftY_ += dy;
}
