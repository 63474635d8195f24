// A shape rasterized into AGG's anti-aliasing cells (1/256-pixel grid,
// blocks of 4096 cells, at most 1024 blocks; cells beyond are dropped), with
// the drawing state of the loop being added. Every loop is closed: a move
// closes the loop before it with a line back to its start, and taking the
// cells closes the last one. Once the cells are taken (sorted) the outline
// takes no more lines until the next Reset or MoveTo.
#pragma once

#include <agg2/agg_rasterizer_cells_aa.h>
#include <agg2/agg_rasterizer_scanline_aa_nogamma.h>

class CellOutline {
 public:
  using Store = agg::rasterizer_cells_aa<agg::cell_aa>;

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

  // No line was added since the last Reset.
  bool IsEmpty() const { return empty_; }
  bool IsSorted() const { return sorted_; }
  // The smallest and one past the largest cell column touched; 0 and 0
  // while empty.
  int MinColumn() const { return empty_ ? 0 : minColumn_; }
  int EndColumn() const { return empty_ ? 0 : endColumn_; }
  // The smallest and largest cell row touched (sorted outlines only, as
  // AGG keeps them); 0 while empty.
  int MinRow() const { return empty_ ? 0 : cells_.min_y(); }
  int MaxRow() const { return empty_ ? 0 : cells_.max_y(); }

 private:
  void CloseLoop();

  Store cells_;
  int currentX_ = 0, currentY_ = 0;
  int startX_ = 0, startY_ = 0;
  int minColumn_ = 0, endColumn_ = 0;
  bool lineSinceMove_ = false;
  bool sorted_ = false;
  bool empty_ = true;
};
