// CSegmentGrid: the newer weld's segments filed by the cells of a fine grid
// over the list's bounds that their boxes overlap, so that the segments
// whose boxes may meet a box are found by reading the few cells under it
// rather than every segment of a vertical strip of the sorted array. A
// segment filed once stays filed; one whose box grew out of its cells is
// filed again (the reader drops the repeats).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/frect.h"

struct WELDSEG;

class CSegmentGrid {
 public:
  // About one cell for every eight segments over the rectangle.
  void Build(const FRECT& bounds, std::size_t segments);
  // Files the segment under the cells of its bounds.
  void Add(WELDSEG* s);
  // Files the segment again when its bounds now reach cells outside those
  // of the box it was filed under.
  void Refile(WELDSEG* s, const FRECT& filedUnder);
  // The number of cells the rectangle overlaps, and of cells in all.
  std::size_t CellsUnder(const FRECT& r) const;
  std::size_t CellCount() const { return cells_.size(); }
  // Appends every segment filed under a cell of the rectangle, some more
  // than once.
  void Gather(const FRECT& r, std::vector<WELDSEG*>& out) const;

 private:
  struct Range {
    int i0, i1, j0, j1;
  };
  Range CellsOf(const FRECT& r) const;
  int Column(double x) const;
  int Row(double y) const;

  double left_ = 0, bottom_ = 0;
  double columnWidth_ = 0, rowHeight_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<WELDSEG*>> cells_;
};
