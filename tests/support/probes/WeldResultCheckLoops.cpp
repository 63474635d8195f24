// CWeldResultCheck::CheckLoops and the grid it files the lines in, which
// only the tests call (on the weld results they make): the weld itself runs
// only the cheaper Check, so they are defined here rather than in the
// program's libraries.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldResultCheck.h"

namespace {

using Wide = __int128;

// The side of the point (px, py) of the line from (ax, ay) to (bx, by):
// 1 left, -1 right, 0 on its straight line.
int SideOf(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t px,
           std::int64_t py) {
  Wide c = static_cast<Wide>(bx - ax) * (py - ay) - static_cast<Wide>(by - ay) * (px - ax);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

struct Dir {
  std::int64_t x, y;
};

Wide Cross(const Dir& a, const Dir& b) {
  return static_cast<Wide>(a.x) * b.y - static_cast<Wide>(a.y) * b.x;
}
Wide Dot(const Dir& a, const Dir& b) {
  return static_cast<Wide>(a.x) * b.x + static_cast<Wide>(a.y) * b.y;
}

// 0 for directions at an angle in [0, pi) counter-clockwise from the base,
// 1 for [pi, 2 pi).
int HalfOf(const Dir& base, const Dir& w) {
  Wide c = Cross(base, w);
  return (c < 0 || (c == 0 && Dot(base, w) < 0)) ? 1 : 0;
}

// Whether p comes strictly before q turning counter-clockwise from the base.
bool AngleBefore(const Dir& base, const Dir& p, const Dir& q) {
  int hp = HalfOf(base, p), hq = HalfOf(base, q);
  if (hp != hq) return hp < hq;
  return Cross(p, q) > 0;
}

bool SameDirection(const Dir& a, const Dir& b) { return Cross(a, b) == 0 && Dot(a, b) > 0; }

std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

// By the cells' reciprocal sizes: any order-keeping map of points to cells
// serves, as long as it is the same everywhere.
int CWeldResultCheck::Column(std::int64_t x) const {
  return std::clamp(static_cast<int>(static_cast<double>(x - left_) * perCellW_), 0, columns_ - 1);
}

int CWeldResultCheck::Row(std::int64_t y) const {
  return std::clamp(static_cast<int>(static_cast<double>(y - bottom_) * perCellH_), 0, rows_ - 1);
}

void CWeldResultCheck::BuildGrid() {
  const int n = static_cast<int>(segments_.size());
  std::int64_t right = left_ = segments_[0].x1, top = bottom_ = segments_[0].y1;
  for (const Segment& s : segments_) {
    left_ = std::min<std::int64_t>({left_, s.x1, s.x2});
    right = std::max<std::int64_t>({right, s.x1, s.x2});
    bottom_ = std::min<std::int64_t>({bottom_, s.y1, s.y2});
    top = std::max<std::int64_t>({top, s.y1, s.y2});
  }
  const double w = static_cast<double>(right - left_) + 1,
               h = static_cast<double>(top - bottom_) + 1;
  // About two lines to a cell.
  const double cell = std::sqrt(w * h / std::max(1.0, n / 2.0));
  columns_ = static_cast<int>(std::clamp(std::ceil(w / cell), 1.0, 2048.0));
  rows_ = static_cast<int>(std::clamp(std::ceil(h / cell), 1.0, 2048.0));
  // Long lines cover many cells: the grid is made coarser while the
  // filings would be far more than the lines.
  for (;;) {
    perCellW_ = columns_ / w;
    perCellH_ = rows_ / h;
    std::int64_t filings = 0;
    for (Segment& s : segments_) {
      s.c0 = static_cast<std::int16_t>(Column(std::min(s.x1, s.x2)));
      s.c1 = static_cast<std::int16_t>(Column(std::max(s.x1, s.x2)));
      s.r0 = static_cast<std::int16_t>(Row(std::min(s.y1, s.y2)));
      s.r1 = static_cast<std::int16_t>(Row(std::max(s.y1, s.y2)));
      filings += static_cast<std::int64_t>(s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1);
    }
    if (filings <= 8 * static_cast<std::int64_t>(n) + 4096 || (columns_ == 1 && rows_ == 1)) {
      break;
    }
    columns_ = std::max(1, columns_ / 2);
    rows_ = std::max(1, rows_ / 2);
  }
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  auto forCells = [&](const Segment& s, auto&& f) {
    for (int r = s.r0; r <= s.r1; ++r) {
      for (int c = s.c0; c <= s.c1; ++c) f(static_cast<std::size_t>(r) * columns_ + c);
    }
  };
  for (const Segment& s : segments_) forCells(s, [&](std::size_t c) { ++cellStart_[c + 1]; });
  for (std::size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  cellSegments_.resize(static_cast<std::size_t>(cellStart_.back()));
  std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < n; ++i) {
    forCells(segments_[static_cast<std::size_t>(i)],
             [&](std::size_t c) { cellSegments_[static_cast<std::size_t>(fill[c]++)] = i; });
  }
}

bool CWeldResultCheck::PassesCross(int ia, int ib) const {
  const Segment& a = segments_[static_cast<std::size_t>(ia)];
  const Segment& b = segments_[static_cast<std::size_t>(ib)];
  const Segment& pa = segments_[static_cast<std::size_t>(a.prev)];
  const Segment& pb = segments_[static_cast<std::size_t>(b.prev)];
  const Dir u1{static_cast<std::int64_t>(pa.x1) - a.x1, static_cast<std::int64_t>(pa.y1) - a.y1};
  const Dir u2{static_cast<std::int64_t>(a.x2) - a.x1, static_cast<std::int64_t>(a.y2) - a.y1};
  const Dir v1{static_cast<std::int64_t>(pb.x1) - a.x1, static_cast<std::int64_t>(pb.y1) - a.y1};
  const Dir v2{static_cast<std::int64_t>(b.x2) - a.x1, static_cast<std::int64_t>(b.y2) - a.y1};
  // Passes leaving or arriving along one another are no simple boundary
  // either.
  for (const Dir& v : {v1, v2}) {
    if (SameDirection(v, u1) || SameDirection(v, u2)) return true;
  }
  // The other pass crosses when exactly one of its directions lies inside
  // the angle from this pass's arrival to its departure.
  auto inside = [&](const Dir& v) { return AngleBefore(u1, v, u2); };
  return inside(v1) != inside(v2);
}

CWeldResultCheck::Fault CWeldResultCheck::TestPair(int ia, int ib) const {
  const Segment& a = segments_[static_cast<std::size_t>(ia)];
  const Segment& b = segments_[static_cast<std::size_t>(ib)];
  if (a.next == ib || b.next == ia) {
    // Neighbours in a loop meet at their common end; they fail only by
    // turning straight back along each other.
    const Segment& first = a.next == ib ? a : b;
    const Segment& second = a.next == ib ? b : a;
    const Dir d1{static_cast<std::int64_t>(first.x2) - first.x1,
                 static_cast<std::int64_t>(first.y2) - first.y1};
    const Dir d2{static_cast<std::int64_t>(second.x2) - second.x1,
                 static_cast<std::int64_t>(second.y2) - second.y1};
    if (Cross(d1, d2) == 0 && Dot(d1, d2) < 0) return kAlong;
    if (!(a.next == ib && b.next == ia)) return kSound;
  }
  if (a.x1 == b.x1 && a.y1 == b.y1) return PassesCross(ia, ib) ? kCornerCrossing : kSound;
  const int d1 = SideOf(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
  const int d2 = SideOf(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
  if (d1 == 0 && d2 == 0) {
    // On one straight line: along each other when they overlap by more
    // than a point, measured along the line's longer extent.
    const bool flat = std::abs(static_cast<std::int64_t>(a.x2) - a.x1) >=
                      std::abs(static_cast<std::int64_t>(a.y2) - a.y1);
    std::int64_t a0 = flat ? a.x1 : a.y1, a1 = flat ? a.x2 : a.y2;
    std::int64_t b0 = flat ? b.x1 : b.y1, b1 = flat ? b.x2 : b.y2;
    if (a0 > a1) std::swap(a0, a1);
    if (b0 > b1) std::swap(b0, b1);
    return std::min(a1, b1) > std::max(a0, b0) ? kAlong : kSound;
  }
  const int d3 = SideOf(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
  const int d4 = SideOf(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
  if (d1 * d2 < 0 && d3 * d4 < 0) return kCrossing;
  auto within = [](const Segment& s, std::int64_t x, std::int64_t y) {
    return x >= std::min(s.x1, s.x2) && x <= std::max(s.x1, s.x2) && y >= std::min(s.y1, s.y2) &&
           y <= std::max(s.y1, s.y2);
  };
  // A loop passing through a point inside the other line: it crosses when
  // it arrives and leaves on opposite sides. Only the starts are looked
  // at; an end is the next line's start, tested with that line.
  auto throughInside = [&](const Segment& s, const Segment& line) {
    const Segment& before = segments_[static_cast<std::size_t>(s.prev)];
    int arrive = SideOf(line.x1, line.y1, line.x2, line.y2, before.x1, before.y1);
    int leave = SideOf(line.x1, line.y1, line.x2, line.y2, s.x2, s.y2);
    return arrive * leave < 0;
  };
  if (d1 == 0 && within(a, b.x1, b.y1) && !(b.x1 == a.x2 && b.y1 == a.y2)) {
    if (throughInside(b, a)) return kCrossing;
  }
  if (d3 == 0 && within(b, a.x1, a.y1) && !(a.x1 == b.x2 && a.y1 == b.y2)) {
    if (throughInside(a, b)) return kCrossing;
  }
  return kSound;
}

bool CWeldResultCheck::WindingOfOthers(int is, int& winding) const {
  const Segment& s = segments_[static_cast<std::size_t>(is)];
  // The midpoint, in doubled coordinates.
  const std::int64_t qx = static_cast<std::int64_t>(s.x1) + s.x2;
  const std::int64_t qy = static_cast<std::int64_t>(s.y1) + s.y2;
  const int row = Row(FloorHalf(qy)), column = Column(FloorHalf(qx));
  // The ray runs to the nearer side of the grid.
  const bool right = 2 * column >= columns_ - 1;
  const int step = right ? 1 : -1;
  const int last = right ? columns_ : -1;
  winding = 0;
  for (int c = column; c != last; c += step) {
    const std::size_t cell = static_cast<std::size_t>(row) * columns_ + c;
    for (std::int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const std::int32_t i = cellSegments_[static_cast<std::size_t>(k)];
      const Segment& t = segments_[static_cast<std::size_t>(i)];
      if (t.loop == s.loop) continue;
      // Counted once, in the first cell of the ray's path it is filed in.
      int first = right ? std::max<int>(column, t.c0) : std::min<int>(column, t.c1);
      if (first != c) continue;
      const std::int64_t y1 = 2 * static_cast<std::int64_t>(t.y1);
      const std::int64_t y2 = 2 * static_cast<std::int64_t>(t.y2);
      if ((y1 <= qy) == (y2 <= qy)) continue;
      const std::int64_t x1 = 2 * static_cast<std::int64_t>(t.x1);
      const std::int64_t x2 = 2 * static_cast<std::int64_t>(t.x2);
      // Where the line meets the ray's straight line, against the point.
      Wide u = static_cast<Wide>(x1 - qx) * (y2 - y1) + static_cast<Wide>(qy - y1) * (x2 - x1);
      if (u == 0) return false;
      const bool up = y2 > y1;
      const bool beyond = (u > 0) == up;  // right of the point
      if (beyond != right) continue;
      winding += (up == right) ? 1 : -1;
    }
  }
  return true;
}

CWeldResultCheck::Fault CWeldResultCheck::CheckLoops(CLinesList& lines) {
  const Fault f = Gather(lines);
  if (f != kSound || segments_.empty()) return f;
  BuildGrid();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
      const std::int32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
      for (std::int32_t i = begin; i < end; ++i) {
        const Segment& a =
            segments_[static_cast<std::size_t>(cellSegments_[static_cast<std::size_t>(i)])];
        const std::int32_t ax0 = std::min(a.x1, a.x2), ax1 = std::max(a.x1, a.x2);
        const std::int32_t ay0 = std::min(a.y1, a.y2), ay1 = std::max(a.y1, a.y2);
        for (std::int32_t j = i + 1; j < end; ++j) {
          const std::int32_t ib = cellSegments_[static_cast<std::size_t>(j)];
          const Segment& b = segments_[static_cast<std::size_t>(ib)];
          const std::int32_t bx0 = std::min(b.x1, b.x2), bx1 = std::max(b.x1, b.x2);
          const std::int32_t by0 = std::min(b.y1, b.y2), by1 = std::max(b.y1, b.y2);
          if (bx0 > ax1 || bx1 < ax0 || by0 > ay1 || by1 < ay0) continue;
          // Tested in the cell of the low corner of their common bounds.
          if (std::max(a.c0, b.c0) != c || std::max(a.r0, b.r0) != r) continue;
          Fault f = TestPair(cellSegments_[static_cast<std::size_t>(i)], ib);
          if (f != kSound) return f;
        }
      }
    }
  }

  // Every loop's direction against the winding of the others beside it.
  for (std::size_t k = 0; k + 1 < loopFirst_.size(); ++k) {
    const std::int32_t from = loopFirst_[k], to = loopFirst_[k + 1];
    Wide area = 0;
    for (std::int32_t i = from; i < to; ++i) {
      const Segment& s = segments_[static_cast<std::size_t>(i)];
      area += static_cast<Wide>(s.x1) * s.y2 - static_cast<Wide>(s.x2) * s.y1;
    }
    if (area == 0) return kWrongWinding;
    const int wanted = area < 0 ? 0 : -1;
    // A point of the loop that no other loop passes through; a few are
    // tried.
    for (std::int32_t i = from, tries = 0; i < to && tries < 8; ++i, ++tries) {
      int winding = 0;
      if (!WindingOfOthers(i, winding)) continue;
      if (winding != wanted) return kWrongWinding;
      break;
    }
  }
  return kSound;
}
