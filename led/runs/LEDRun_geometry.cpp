// Geometric searches over one run: overlapping and nearby modules, and
// segments crossing the run's path; and the marks of its modules.
#include <algorithm>

#include "geometry/savec/LineIntersections.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"

namespace {

// Point flag of a path point that starts a new loop.
constexpr DWORD kLoopStartPoint = 0x1;

}  // namespace

// Returns the first hit in run order. With no hit, out is left untouched.
bool CLEDRun::FindOverlappingModule(const CLEDModule& m, const CLEDModule* exclude,
                                    CLEDModule** out, float fx, float fy) const {
  for (const auto& owned : Modules) {
    CLEDModule* p = owned.get();
    if (p == exclude) continue;
    // Asked both ways round, so a hit found from either module's side counts.
    if (p->Overlaps(m, fx, fy) || m.Overlaps(*p, fx, fy)) {
      if (out) *out = p;
      return true;
    }
  }
  return false;
}

// Hands back a copy of the module found, where FindOverlappingModule() gives a pointer to the
// run's own.
bool CLEDRun::AnyModuleOverlaps(const CLEDModule& m, const CLEDModule* exclude, CLEDModule* out,
                                float fx, float fy) const {
  CLEDModule* found = nullptr;
  if (!FindOverlappingModule(m, exclude, &found, fx, fy)) return false;
  if (out) out->Assign(*found);
  return true;
}

// Stops at the first module closer than the distance, which need not be the closest one. A module
// exactly at the distance does not count.
bool CLEDRun::AnyModuleNearer(const CLEDModule& m, float distance, const CLEDModule* exclude,
                              CLEDModule* out) const {
  for (const auto& owned : Modules) {
    const CLEDModule* p = owned.get();
    if (p == exclude || !(p->DistanceTo(m) < distance)) continue;
    if (out) out->Assign(*p);
    return true;
  }
  return false;
}

bool CLEDRun::CrossesSegment(const RunSegmentQuery& query) const {
  if (RunPts.size() < 2) return false;
  FPOINT crossing;
  for (std::size_t i = 1; i < RunPts.size(); ++i) {
    // The stretch leading to a loop's start merely links two loops. If point 4 starts a loop, the
    // segment from 3 to 4 is skipped.
    if (GetPointFlags(static_cast<int>(i)) & kLoopStartPoint) continue;
    const FPOINT& a = RunPts[i - 1];
    const FPOINT& b = RunPts[i];
    // Segments that touch an ignored point are passed over, so a query starting on the path does
    // not report its own end as a crossing.
    if (a == query.IgnoreA || a == query.IgnoreB || b == query.IgnoreA || b == query.IgnoreB)
      continue;
    if (IntersectSegments(query.Segment.start, query.Segment.end, a, b, crossing)) {
      if (query.Crossing) *query.Crossing = crossing;
      return true;
    }
  }
  return false;
}

void CLEDRun::ResetModuleCaches() {
  for (const auto& owned : Modules) owned->InvalidateCaches();
}

double CLEDRun::GetNearestModuleDistanceSq(const FPOINT& point) const {
  // Also the result for a run without modules, and a ceiling: modules farther than about 3162
  // units, the square root of this value, are not told apart.
  double nearest = 10000000.0;
  for (const auto& m : Modules) {
    const double dx = static_cast<double>(m->x) - point.x;
    const double dy = static_cast<double>(m->y) - point.y;
    nearest = std::min(nearest, dx * dx + dy * dy);
  }
  return nearest;
}
