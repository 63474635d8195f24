// VECLIST::HasIntersections: whether the loops of a list, arcs and Beziers
// flattened, cross themselves or one another anywhere, by a sweep along x
// over the segments and the weld's segment crossing test.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"

namespace {

struct Segment {
  FPOINT a, b;
  int loop;
  int index;  // within the loop
  float left, right;
};

// Whether two segments of one loop meet at a shared point by being
// neighbours (the loop's last meets its first).
bool Neighbours(const Segment& s, const Segment& t, const std::vector<int>& loopSizes) {
  if (s.loop != t.loop) return false;
  const int n = loopSizes[static_cast<std::size_t>(s.loop)];
  const int d = std::abs(s.index - t.index);
  return d == 1 || d == n - 1;
}

}  // namespace

bool VECLIST::HasIntersections(double chordAngle) const {
  auto& list = const_cast<VECLIST&>(*this);
  std::vector<Segment> segments;
  std::vector<int> loopSizes;
  std::vector<FPOINT> points;
  FPOINT previous;
  bool inLoop = false;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      loopSizes.push_back(0);
      previous = v->end;
      inLoop = true;
      continue;
    }
    if (!inLoop || !(v->flags & (VT_LINE | VT_ARC | VT_BEZIER))) continue;
    v->ToPoints(previous, chordAngle, 0, points);
    for (const FPOINT& p : points) {
      if (p.x == previous.x && p.y == previous.y) continue;
      const int loop = static_cast<int>(loopSizes.size()) - 1;
      segments.push_back(Segment{previous, p, loop, loopSizes.back()++, std::min(previous.x, p.x),
                                 std::max(previous.x, p.x)});
      previous = p;
    }
  }
  // Only segments whose x ranges overlap are compared.
  std::sort(segments.begin(), segments.end(),
            [](const Segment& s, const Segment& t) { return s.left < t.left; });
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    for (std::size_t j = i + 1; j < segments.size() && segments[j].left <= s.right; ++j) {
      const Segment& t = segments[j];
      if (std::max(s.a.y, s.b.y) < std::min(t.a.y, t.b.y) ||
          std::max(t.a.y, t.b.y) < std::min(s.a.y, s.b.y))
        continue;
      if (Neighbours(s, t, loopSizes)) continue;
      if (SegmentsCross(s.a, s.b, t.a, t.b)) return true;
    }
  }
  return false;
}
