#include "geometry/curves/RowCrossings.h"

#include <algorithm>
#include <cmath>

#include "geometry/veclist.h"

CRowCrossings::CRowCrossings(VECLIST& list) {
  const VEC* prev = nullptr;
  for (VEC* e = list.GetFirst(); e; prev = e, e = list.GetNext(e)) {
    if ((e->flags & VT_START) || !prev) continue;
    segments_.push_back({prev->end.x, prev->end.y, e->end.x, e->end.y});
  }
}

void CRowCrossings::SetRow(const FPOINT& origin, double direction) {
  crossings_.clear();
  const double ux = std::cos(direction), uy = std::sin(direction);
  for (const Segment& s : segments_) {
    const double ax = s.ax - origin.x, ay = s.ay - origin.y;
    const double bx = s.bx - origin.x, by = s.by - origin.y;
    // The sides of the row the two ends lie on; an end on the row counts
    // as below it, so that a vertex on the row is crossed once.
    const double sa = ux * ay - uy * ax;
    const double sb = ux * by - uy * bx;
    if ((sa > 0) == (sb > 0)) continue;
    const double f = sa / (sa - sb);
    const double along = (ux * ax + uy * ay) + f * (ux * (bx - ax) + uy * (by - ay));
    crossings_.push_back(along);
  }
  std::sort(crossings_.begin(), crossings_.end());
}

bool CRowCrossings::IsInside(double along) const {
  const auto beyond =
      crossings_.end() - std::upper_bound(crossings_.begin(), crossings_.end(), along);
  return (beyond & 1) != 0;
}
