/*
 * Empties the cached path and searches its edges for the one nearest to a pixel position. The
 * layout points, device points and types are parallel arrays, so one index found in device pixels
 * also gives the edge in layout units.
 */
#include "raster/paths/DevicePathCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/vec.h"
#include "platform/gdi/GdiDrawing.h"

namespace {

// PT_MOVETO (6) contains the bits of PT_LINETO (2) and PT_BEZIERTO (4), so both must be set. The
// direction and close bits drop out: 0x16 is a move, 0x12 is not.
bool IsMove(BYTE type) { return (type & PT_MOVETO) == PT_MOVETO; }

}  // namespace

void DevicePathCache::Reset(std::size_t room) {
  layoutPoints_.clear();
  devicePoints_.clear();
  types_.clear();
  figureStarts_.clear();
  figureSizes_.clear();
  layoutPoints_.reserve(room);
  devicePoints_.reserve(room);
  types_.reserve(room);
  figureStarts_.reserve(room / 10);
  figureSizes_.reserve(room / 10);
  valid_ = 0;
}

bool DevicePathCache::FindEdgeNear(int x, int y, int tolerance, double* distance,
                                   LINESEG* segment) const {
  if (devicePoints_.empty() || !valid_) return false;
  const FPOINT p(static_cast<float>(x), static_cast<float>(y));
  const float t = static_cast<float>(tolerance);
  double best = kInfinite;
  bool found = false;
  for (std::size_t i = 1; i < devicePoints_.size(); ++i) {
    // A move starts a new figure, so there is no edge from the point before it.
    if (IsMove(types_[i])) continue;
    const FPOINT a(static_cast<float>(devicePoints_[i - 1].x),
                   static_cast<float>(devicePoints_[i - 1].y));
    const FPOINT b(static_cast<float>(devicePoints_[i].x), static_cast<float>(devicePoints_[i].y));
    // The box limits the match to the edge's neighbourhood, as the distance below is measured to
    // the whole line. With the edge (0,0)-(10,0) and tolerance 4, the point (13,0) passes with
    // distance 0 and (15,0) does not.
    if (p.x < std::min(a.x, b.x) - t || p.x > std::max(a.x, b.x) + t ||
        p.y < std::min(a.y, b.y) - t || p.y > std::max(a.y, b.y) + t) {
      continue;
    }
    // A second point 100 pixels away at a right angle to the edge gives the perpendicular through
    // p; where it meets the edge's line is the foot.
    const double angle = AddAngles(a.AngleTo(b), kHalfPi);
    const FPOINT q(static_cast<float>(p.x + 100 * std::cos(angle)),
                   static_cast<float>(p.y + 100 * std::sin(angle)));
    FPOINT foot;
    if (!IntersectLines(p, q, a, b, foot, false)) continue;
    const double d = p.DistanceTo(foot);
    // Both comparisons are strict: a tolerance of 0 finds nothing, and of equally near edges the
    // first stays. The outs are written only here, so they keep their old values when nothing is
    // found.
    if (d < t && d < best) {
      best = d;
      found = true;
      if (segment) segment->InitPoints(layoutPoints_[i - 1], layoutPoints_[i]);
      if (distance) *distance = d;
    }
  }
  return found;
}
