#include "graphics/loops/DegenerateLoops.h"

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

constexpr double kTolerance = 4 * kPi / 180;

// Whether the turn between the two directions is within the tolerance of
// going straight on or of turning right back. A segment of no length has
// no direction and turns neither way.
bool StraightOrReversed(const FPOINT& a, const FPOINT& b) {
  if ((a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0)) return true;
  double turn = std::fabs(std::atan2(b.y, b.x) - std::atan2(a.y, a.x));
  if (turn > kPi) turn = 2 * kPi - turn;
  return turn <= kTolerance || turn >= kPi - kTolerance;
}

bool IsDegenerate(VEC* start, VEC* a, VEC* b, VEC* c) {
  for (VEC* v : {a, b, c})
    if (!v || !(v->flags & VT_LINE) || (v->flags & (VT_START | VT_BEZIER))) return false;
  if (!(c->flags & VT_END)) return false;
  if (c->end.x != start->end.x || c->end.y != start->end.y) return false;  // not closed
  const FPOINT d1(a->end.x - start->end.x, a->end.y - start->end.y);
  const FPOINT d2(b->end.x - a->end.x, b->end.y - a->end.y);
  const FPOINT d3(c->end.x - b->end.x, c->end.y - b->end.y);
  return StraightOrReversed(d1, d2) && StraightOrReversed(d2, d3) && StraightOrReversed(d3, d1);
}

}  // namespace

int DeleteDegenerateLoops(VECLIST& list) {
  std::vector<VEC*> doomed;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!(v->flags & VT_START)) continue;
    VEC* a = list.GetNext(v);
    VEC* b = a ? list.GetNext(a) : nullptr;
    VEC* c = b ? list.GetNext(b) : nullptr;
    if (IsDegenerate(v, a, b, c)) doomed.push_back(v);
  }
  for (VEC* start : doomed) list.DeleteLoop(start, true);
  return static_cast<int>(doomed.size());
}
