// A shape rasterized into AGG's anti-aliasing cells (1/256-pixel grid, at
// most CellStore::kMaxCells cells; cells beyond are dropped), with
// the drawing state of the loop being added. Every loop is closed: a move
// closes the loop before it with a line back to its start, and taking the
// cells closes the last one. Once the cells are taken (sorted) the outline
// takes no more lines until the next Reset or MoveTo. A finished outline can
// be moved by whole pixels (Shift): the cells stay where they were made and
// every reader adds the shift.
#pragma once

#include "raster/renderers/CellStore.h"

class CellOutline {
 public:
  using Store = CellStore;

  CellOutline() = default;
  CellOutline(const CellOutline&) = delete;
  CellOutline& operator=(const CellOutline&) = delete;

  // Removes every cell, clears the bounds and the line mark; unsorted.
  void Reset();
  // Positions in 1/256 pixel. A sorted outline is reset first; an open
  // loop with lines is closed; then a loop starts at (x, y).
  void MoveTo(int x, int y);
  // Ignored on a sorted outline and for the current point; otherwise adds
  // the segment's cells and widens the column bounds.
  void LineTo(int x, int y);
  // The cells sorted by row and column. The first call after a change
  // closes the open loop and sorts; later calls only return the store.
  const Store& Cells();
  // Moves the finished outline by whole pixels: the cells are taken (sorted)
  // first, so that no line can join them later; the shift adds up until the
  // next Reset or MoveTo. The same cells made dx x 256 and dy x 256
  // subpixels away, cell for cell.
  void Shift(int dx, int dy);
  // The shift in pixels that readers add to the cells' columns and rows.
  int ShiftX() const { return shiftX_; }
  int ShiftY() const { return shiftY_; }

  // No line was added since the last Reset.
  bool IsEmpty() const { return empty_; }
  bool IsSorted() const { return sorted_; }
  // The smallest and one past the largest cell column touched; 0 and 0
  // while empty.
  int MinColumn() const { return empty_ ? 0 : minColumn_ + shiftX_; }
  int EndColumn() const { return empty_ ? 0 : endColumn_ + shiftX_; }
  // The smallest and largest cell row touched (sorted outlines only, as
  // AGG keeps them); 0 while empty.
  int MinRow() const { return empty_ ? 0 : cells_.min_y() + shiftY_; }
  int MaxRow() const { return empty_ ? 0 : cells_.max_y() + shiftY_; }

 private:
  void CloseLoop();

  Store cells_;
  int currentX_ = 0, currentY_ = 0;
  int startX_ = 0, startY_ = 0;
  int minColumn_ = 0, endColumn_ = 0;
  int shiftX_ = 0, shiftY_ = 0;
  bool lineSinceMove_ = false;
  bool sorted_ = false;
  bool empty_ = true;
};
