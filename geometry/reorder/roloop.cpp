#include "geometry/reorder/roloop.h"

#include "geometry/Primitives.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

constexpr double kNearVertex = 0.0001;

}  // namespace

bool ROLOOP::BoundsInside(const ROLOOP& inner) const {
  return bounds.left <= inner.bounds.left && bounds.bottom <= inner.bounds.bottom &&
         bounds.right >= inner.bounds.right && bounds.top >= inner.bounds.top;
}

bool ROLOOP::Contains(const ROLOOP& inner) const {
  if (inner.points.empty()) return false;
  if (allPoints) {
    for (const PLNODE* n : inner.points) {
      if (!ContainsPoint(n->pt)) return false;
    }
    return true;
  }
  if (flags & ROLOOP_CORNER_MODE) {
    // A sharp turn or a doubleback lies on the letter's outline more often
    // than inside it: the first other point stands for the loop.
    for (const PLNODE* n : inner.points) {
      if (!(n->flags & (VT_SHARP_TURN | VT_NEONDOUBLEBACK))) return ContainsPoint(n->pt);
    }
    if (inner.points.size() >= 2)
      return ContainsPoint(MidPoint(inner.points[0]->pt, inner.points[1]->pt));
    return ContainsPoint(inner.points[0]->pt);
  }
  return ContainsPoint(inner.points[0]->pt);
}

bool ROLOOP::ContainsPoint(const FPOINT& p) const {
  if (points.empty()) return false;
  const bool nearIsInside = (flags & ROLOOP_VERTEX_INSIDE) != 0;
  FPOINT prev = points[0]->pt;
  if (nearIsInside && p.DistanceTo(prev) < kNearVertex) return true;
  bool inside = false;
  const double px = p.x, py = p.y;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const FPOINT q = points[i]->pt;
    if (q == prev) continue;
    if (nearIsInside && p.DistanceTo(q) < kNearVertex) return true;
    const double x1 = prev.x, y1 = prev.y, x2 = q.x, y2 = q.y;
    if (((y2 <= py && py < y1) || (y1 <= py && py < y2)) &&
        px < x2 + (x1 - x2) * (py - y2) / (y1 - y2)) {
      inside = !inside;
    }
    prev = q;
  }
  return inside;
}

bool ROLOOP::CalcDepth(int loopCount, int& depthOut) const {
  int depth = 0;
  for (const ROLOOP* a = parent; a;) {
    if (a->parent && a->parent->parent == a) break;
    a = a->parent;
    if (++depth > loopCount) return false;
  }
  depthOut = depth;
  return true;
}

void BuildLoopRecords(VECLIST& list, LIST* polyline, DWORD recordFlags, bool allPoints,
                      std::vector<ROLOOP>& out) {
  out.clear();
  out.reserve(static_cast<std::size_t>(list.CountLoops()));
  auto* node = static_cast<PLNODE*>(polyline ? polyline->GetFirst() : nullptr);
  for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s)) {
    while (node && !(node->flags & VT_START)) node = static_cast<PLNODE*>(polyline->GetNext(node));
    if (!node) break;
    ROLOOP r;
    r.polyline = polyline;
    r.start = s;
    r.node = node;
    r.flags = recordFlags;
    r.allPoints = allPoints;
    r.bounds.SetOriginSize(node->pt.x, node->pt.y, 0, 0);
    for (auto* n = node; n; n = static_cast<PLNODE*>(polyline->GetNext(n))) {
      if (n != node && (n->flags & VT_START)) break;  // a loop without its end
      if (n->flags != 0) {
        r.points.push_back(n);
        FRECT& b = r.bounds;
        if (n->pt.x < b.left) b.left = n->pt.x;
        if (n->pt.x > b.right) b.right = n->pt.x;
        if (n->pt.y < b.bottom) b.bottom = n->pt.y;
        if (n->pt.y > b.top) b.top = n->pt.y;
      }
      if (n->flags & VT_END) break;
    }
    node = static_cast<PLNODE*>(polyline->GetNext(node));
    out.push_back(std::move(r));
  }
}
