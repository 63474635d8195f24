/*
 * Sizes a uniform grid to the segment count and keeps in each cell a sorted vector of filings.
 * Build comes first, since it sets the scale that turns coordinates into cells; Add or AddAll then
 * files segments and records on each one the cell range used. Update relies on that record to
 * withdraw the old filings before filing again.
 */
#include "geometry/optweld/SegmentGrid.h"

#include <algorithm>
#include <cmath>

#include "geometry/optweld/WELDSEG.h"

namespace {

constexpr int kMostPerSide = 4096;

}  // namespace

void CSegmentGrid::Build(const FRECT& bounds, std::size_t segments) {
  left_ = bounds.left;
  bottom_ = bounds.bottom;
  const double w = static_cast<double>(bounds.right) - bounds.left;
  const double h = static_cast<double>(bounds.top) - bounds.bottom;
  const double wanted = std::max<double>(1, static_cast<double>(segments) / 8);
  columns_ = rows_ = 1;
  if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
    // Gives roughly square cells: for a 100 by 50 rectangle and 1600 segments, wanted is 200, side
    // is sqrt(5000 / 200) = 5, and the grid is 20 columns by 10 rows.
    const double side = std::sqrt(w * h / wanted);
    columns_ = static_cast<int>(std::clamp(std::floor(w / side), 1.0, double{kMostPerSide}));
    rows_ = static_cast<int>(std::clamp(std::floor(h / side), 1.0, double{kMostPerSide}));
  } else if (w > 0 && std::isfinite(w)) {
    // With no usable height the area formula would give a zero or non-finite side, so the width
    // alone is divided.
    columns_ = static_cast<int>(std::clamp(std::floor(wanted), 1.0, double{kMostPerSide}));
  } else if (h > 0 && std::isfinite(h)) {
    rows_ = static_cast<int>(std::clamp(std::floor(wanted), 1.0, double{kMostPerSide}));
  }
  // Cells found by multiplying by the reciprocal sizes: monotone in each
  // coordinate as dividing is, and cheaper.
  columnsPerUnit_ = columns_ > 1 ? columns_ / w : 0;
  rowsPerUnit_ = rows_ > 1 ? rows_ / h : 0;
  // Drops all earlier filings, but ranges recorded on segments stay as they were, so segments must
  // be added again before Update.
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
}

std::size_t CSegmentGrid::CellsUnder(const FRECT& r) const {
  const Range c = CellsOf(r);
  return static_cast<std::size_t>(c.i1 - c.i0 + 1) * static_cast<std::size_t>(c.j1 - c.j0 + 1);
}

CSegmentGrid::Entry CSegmentGrid::EntryOf(WELDSEG* s) {
  // Cell order rests on these copies, so changing a segment's own fields doesn't disturb the
  // sorting before Update.
  return Entry{s->bounds, s->changedAt, s->sortedAt, s};
}

void CSegmentGrid::File(const Range& c, const Entry& e) {
  for (int i = c.i0; i <= c.i1; ++i) {
    for (int j = c.j0; j <= c.j1; ++j) {
      std::vector<Entry>& cell = cells_[CellIndex(i, j)];
      cell.insert(std::upper_bound(cell.begin(), cell.end(), e, Before), e);
    }
  }
}

void CSegmentGrid::Add(WELDSEG* s) {
  Range c = CellsOf(s->bounds);
  // CellsOf would put NaN in the first cell, where its failing comparisons would break the order
  // binary search needs. The empty range makes the filing and removal loops do nothing.
  if (std::isnan(s->bounds.left)) c = Range{0, -1, 0, -1};
  File(c, EntryOf(s));
  s->filedColumns[0] = c.i0;
  s->filedColumns[1] = c.i1;
  s->filedRows[0] = c.j0;
  s->filedRows[1] = c.j1;
}

void CSegmentGrid::AddAll(const std::vector<WELDSEG*>& segments) {
  std::vector<Range> ranges(segments.size());
  std::vector<std::uint32_t> counts(cells_.size(), 0);
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const WELDSEG* s = segments[k];
    Range c = CellsOf(s->bounds);
    if (std::isnan(s->bounds.left)) c = Range{0, -1, 0, -1};
    ranges[k] = c;
    for (int i = c.i0; i <= c.i1; ++i) {
      for (int j = c.j0; j <= c.j1; ++j) ++counts[CellIndex(i, j)];
    }
  }
  for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
    cells_[cell].reserve(cells_[cell].size() + counts[cell]);
  }
  for (std::size_t k = 0; k < segments.size(); ++k) {
    WELDSEG* s = segments[k];
    const Range& c = ranges[k];
    const Entry e = EntryOf(s);
    for (int i = c.i0; i <= c.i1; ++i) {
      for (int j = c.j0; j <= c.j1; ++j) {
        std::vector<Entry>& cell = cells_[CellIndex(i, j)];
        // A cell's filings are in order, so a filing after its last one
        // goes at the end, where File would put it.
        if (cell.empty() || Before(cell.back(), e)) {
          cell.push_back(e);
        } else {
          cell.insert(std::upper_bound(cell.begin(), cell.end(), e, Before), e);
        }
      }
    }
    s->filedColumns[0] = c.i0;
    s->filedColumns[1] = c.i1;
    s->filedRows[0] = c.j0;
    s->filedRows[1] = c.j1;
  }
}

void CSegmentGrid::Update(WELDSEG* s) {
  // The bounds may already have changed, so the old cells come from the recorded range.
  for (int i = s->filedColumns[0]; i <= s->filedColumns[1]; ++i) {
    for (int j = s->filedRows[0]; j <= s->filedRows[1]; ++j) {
      std::vector<Entry>& cell = cells_[CellIndex(i, j)];
      // Matched by pointer, because the filing still sits under its old sort key.
      auto it =
          std::find_if(cell.begin(), cell.end(), [s](const Entry& x) { return x.segment == s; });
      if (it != cell.end()) cell.erase(it);
    }
  }
  Add(s);
}
