// Small helpers shared by the files of the freehand tool's hand work
// (measurement, mouse handlers, drawing): point and rectangle tests in
// layout units, y up.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/logs/ActivityLog.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

namespace handtool {

// The point lies in the rectangle, its edges included.
inline bool InRect(const FRECT& r, const FPOINT& p) {
  return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) &&
         p.y >= std::min(r.bottom, r.top) && p.y <= std::max(r.bottom, r.top);
}

// The rectangle spanned by two points, normalised.
inline FRECT Spanned(const FPOINT& a, const FPOINT& b) {
  FRECT r;
  r.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return r;
}

// The rectangle grown by the share of its width and height on each side.
inline FRECT GrownByShare(FRECT r, float share) {
  const float dx = r.Width() * share;
  const float dy = r.Height() * share;
  r.InitLBRT(r.left - dx, r.bottom - dy, r.right + dx, r.top + dy);
  return r;
}

inline FPOINT Midpoint(const FPOINT& a, const FPOINT& b) {
  return FPOINT((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

// The point of the segment ab nearest to p.
inline FPOINT NearestOnSegment(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return a;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return FPOINT(static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy));
}

inline double SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  return p.DistanceTo(NearestOnSegment(p, a, b));
}

// One step of the activity log.
inline void Step(const char* text) { CActivityLog::Global().AddEntry(4, text, __LINE__, ""); }

}  // namespace handtool
