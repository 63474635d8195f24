// CSegmentGrid: the newer weld's segments filed by the cells of a fine grid
// over the list's bounds that their boxes overlap, so that the segments
// whose boxes may meet a box are found by reading the few cells under it
// rather than every segment of a vertical strip of the sorted array. Each
// filing holds a copy of what the scans test first (the box, the change
// stamp, the place in the sorted order), kept equal to the segment's own
// whenever a split changes them, so that a scan reads the cells in place
// and only the segments that pass those tests. A cell keeps its filings in
// the sorted order of the weld (left edge, then when the segment went into
// the sorted array), so that a scan reads only those after its segment
// whose left edge lies within its box. A segment whose left edge is not a
// number meets nothing and is filed nowhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/frect.h"

struct WELDSEG;

class CSegmentGrid {
 public:
  // About one cell for every eight segments over the rectangle.
  void Build(const FRECT& bounds, std::size_t segments);
  // One filing: the segment and the copy of its fields.
  struct Entry {
    FRECT bounds;
    int changedAt;
    std::uint32_t sortedAt;
    WELDSEG* segment;
  };
  // Files the segment under the cells of its bounds.
  void Add(WELDSEG* s);
  // Add for each segment in turn, each cell's room made first.
  void AddAll(const std::vector<WELDSEG*>& segments);
  // After the segment's bounds, change stamp or sorted place changed: files
  // it under the cells of its bounds now, and no others, with the copy of
  // its fields brought up to date.
  void Update(WELDSEG* s);
  // The number of cells the rectangle overlaps, and of cells in all.
  std::size_t CellsUnder(const FRECT& r) const;
  std::size_t CellCount() const { return cells_.size(); }
  // Calls visit with the filing of every segment filed under a cell of the
  // rectangle whose place in the sorted order comes after (left, sortedAt)
  // and whose left edge is at most right, some more than once, read from
  // the cells in place.
  template <typename Visit>
  void ForEachAfter(const FRECT& r, float left, std::uint32_t sortedAt, float right,
                    Visit&& visit) const {
    const Range c = CellsOf(r);
    for (int i = c.i0; i <= c.i1; ++i) {
      for (int j = c.j0; j <= c.j1; ++j) {
        const std::vector<Entry>& cell = cells_[CellIndex(i, j)];
        auto it =
            std::upper_bound(cell.begin(), cell.end(), left, [sortedAt](float l, const Entry& e) {
              return l < e.bounds.left || (l == e.bounds.left && sortedAt < e.sortedAt);
            });
        for (; it != cell.end() && !(right < it->bounds.left); ++it) visit(*it);
      }
    }
  }
  // Calls visit with the filing of every segment filed under a cell of the
  // rectangle, some more than once, read from the cells in place.
  template <typename Visit>
  void ForEachUnder(const FRECT& r, Visit&& visit) const {
    const Range c = CellsOf(r);
    for (int i = c.i0; i <= c.i1; ++i) {
      for (int j = c.j0; j <= c.j1; ++j) {
        for (const Entry& e : cells_[CellIndex(i, j)]) visit(e);
      }
    }
  }

 private:
  struct Range {
    int i0, i1, j0, j1;
  };
  // Monotone in each coordinate, so two boxes that overlap share a cell.
  Range CellsOf(const FRECT& r) const {
    return Range{Column(r.left), Column(r.right), Row(r.bottom), Row(r.top)};
  }
  std::size_t CellIndex(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(rows_) +
           static_cast<std::size_t>(j);
  }
  static Entry EntryOf(WELDSEG* s);
  static bool Before(const Entry& x, const Entry& y) {
    return x.bounds.left < y.bounds.left ||
           (x.bounds.left == y.bounds.left && x.sortedAt < y.sortedAt);
  }
  void File(const Range& c, const Entry& e);
  // The cell k (a multiple of the cell size from the grid's corner) falls
  // in: NaN and anything below the first cell in the first one. Above 0,
  // truncation is the floor.
  static int Clamped(double k, int count) {
    if (!(k > 0)) return 0;
    return k >= count - 1 ? count - 1 : static_cast<int>(k);
  }
  int Column(double x) const {
    return columns_ > 1 ? Clamped((x - left_) * columnsPerUnit_, columns_) : 0;
  }
  int Row(double y) const { return rows_ > 1 ? Clamped((y - bottom_) * rowsPerUnit_, rows_) : 0; }

  double left_ = 0, bottom_ = 0;
  double columnsPerUnit_ = 0, rowsPerUnit_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<Entry>> cells_;
};
