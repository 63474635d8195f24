#include "geometry/optweld/SegmentGrid.h"

#include <algorithm>
#include <cmath>

#include "geometry/optweld/WELDSEG.h"

namespace {

constexpr int kMostPerSide = 4096;

int Clamped(double k, int count) {
  // NaN and anything below the first cell go to the first one.
  if (!(k > 0)) return 0;
  return k >= count - 1 ? count - 1 : static_cast<int>(k);
}

}  // namespace

void CSegmentGrid::Build(const FRECT& bounds, std::size_t segments) {
  left_ = bounds.left;
  bottom_ = bounds.bottom;
  const double w = static_cast<double>(bounds.right) - bounds.left;
  const double h = static_cast<double>(bounds.top) - bounds.bottom;
  const double wanted = std::max<double>(1, static_cast<double>(segments) / 8);
  columns_ = rows_ = 1;
  if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
    const double side = std::sqrt(w * h / wanted);
    columns_ = static_cast<int>(std::clamp(std::floor(w / side), 1.0, double{kMostPerSide}));
    rows_ = static_cast<int>(std::clamp(std::floor(h / side), 1.0, double{kMostPerSide}));
  } else if (w > 0 && std::isfinite(w)) {
    columns_ = static_cast<int>(std::clamp(std::floor(wanted), 1.0, double{kMostPerSide}));
  } else if (h > 0 && std::isfinite(h)) {
    rows_ = static_cast<int>(std::clamp(std::floor(wanted), 1.0, double{kMostPerSide}));
  }
  columnWidth_ = columns_ > 1 ? w / columns_ : 0;
  rowHeight_ = rows_ > 1 ? h / rows_ : 0;
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
}

int CSegmentGrid::Column(double x) const {
  return columns_ > 1 ? Clamped(std::floor((x - left_) / columnWidth_), columns_) : 0;
}

int CSegmentGrid::Row(double y) const {
  return rows_ > 1 ? Clamped(std::floor((y - bottom_) / rowHeight_), rows_) : 0;
}

CSegmentGrid::Range CSegmentGrid::CellsOf(const FRECT& r) const {
  // Monotone in each coordinate, so two boxes that overlap share a cell.
  return Range{Column(r.left), Column(r.right), Row(r.bottom), Row(r.top)};
}

std::size_t CSegmentGrid::CellsUnder(const FRECT& r) const {
  const Range c = CellsOf(r);
  return static_cast<std::size_t>(c.i1 - c.i0 + 1) * static_cast<std::size_t>(c.j1 - c.j0 + 1);
}

void CSegmentGrid::Add(WELDSEG* s) {
  const Range c = CellsOf(s->bounds);
  for (int i = c.i0; i <= c.i1; ++i) {
    for (int j = c.j0; j <= c.j1; ++j) {
      cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(rows_) +
             static_cast<std::size_t>(j)]
          .push_back(s);
    }
  }
}

void CSegmentGrid::Refile(WELDSEG* s, const FRECT& filedUnder) {
  const Range was = CellsOf(filedUnder), now = CellsOf(s->bounds);
  if (now.i0 < was.i0 || now.i1 > was.i1 || now.j0 < was.j0 || now.j1 > was.j1) Add(s);
}

void CSegmentGrid::Gather(const FRECT& r, std::vector<WELDSEG*>& out) const {
  const Range c = CellsOf(r);
  for (int i = c.i0; i <= c.i1; ++i) {
    for (int j = c.j0; j <= c.j1; ++j) {
      const auto& cell = cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(rows_) +
                                static_cast<std::size_t>(j)];
      out.insert(out.end(), cell.begin(), cell.end());
    }
  }
}
