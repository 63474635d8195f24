#include "geometry/reorder/roloop.h"

#include "geometry/Primitives.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNearVertex = 0.0001;
// Loops with fewer points are tested edge by edge.
constexpr std::size_t kBandedPoints = 64;

}  // namespace

// A loop's edges filed by the horizontal bands their y ranges cross, and
// its points by the band they lie in. The band of a y is monotone in y, so
// an edge whose half-open y range holds a point's y is filed in that
// point's band, and a point within the near distance of a vertex finds it
// in the bands of y less and plus twice that distance.
struct ROLOOPBANDS {
  struct Edge {
    FPOINT from, to;
  };
  double bottom = 0, height = 0;
  int count = 0;
  std::vector<std::vector<Edge>> edges;
  std::vector<std::vector<FPOINT>> points;

  int Band(double y) const {
    const double k = std::floor((y - bottom) / height);
    if (!(k > 0)) return 0;
    return k >= count - 1 ? count - 1 : static_cast<int>(k);
  }
};

namespace {

// Null when banding does not pay: a flat loop, or edges crossing so many
// bands that the files grow well past the loop.
std::shared_ptr<const ROLOOPBANDS> MakeBands(const std::vector<PLNODE*>& points) {
  double low = points[0]->pt.y, high = low, spans = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    low = std::min(low, static_cast<double>(points[i]->pt.y));
    high = std::max(high, static_cast<double>(points[i]->pt.y));
    if (i > 0) spans += std::fabs(static_cast<double>(points[i]->pt.y) - points[i - 1]->pt.y);
  }
  // About one band for every two points, fewer where long edges would be
  // filed in many: the files hold about five entries a point at most.
  const double n = static_cast<double>(points.size());
  double count = n / 2;
  if (spans > 0) count = std::min(count, 4 * n * (high - low) / spans);
  auto bands = std::make_shared<ROLOOPBANDS>();
  bands->count = static_cast<int>(std::clamp(std::floor(count), 1.0, 65536.0));
  bands->bottom = low;
  bands->height = (high - low) / bands->count;
  if (!(bands->height > 0)) return nullptr;
  bands->edges.resize(static_cast<std::size_t>(bands->count));
  bands->points.resize(static_cast<std::size_t>(bands->count));
  std::size_t filed = 0;
  FPOINT prev = points[0]->pt;
  bands->points[static_cast<std::size_t>(bands->Band(prev.y))].push_back(prev);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const FPOINT q = points[i]->pt;
    if (q == prev) continue;
    bands->points[static_cast<std::size_t>(bands->Band(q.y))].push_back(q);
    if (q.y != prev.y) {
      const int from = bands->Band(std::min(prev.y, q.y));
      const int to = bands->Band(std::max(prev.y, q.y));
      for (int k = from; k <= to; ++k) bands->edges[static_cast<std::size_t>(k)].push_back({prev, q});
      filed += static_cast<std::size_t>(to - from + 1);
      if (filed > 8 * points.size()) return nullptr;
    }
    prev = q;
  }
  return bands;
}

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
  if (points.size() >= kBandedPoints && !bands) {
    bands = MakeBands(points);
    if (!bands) bands = std::make_shared<const ROLOOPBANDS>();  // tested edge by edge
  }
  if (bands && bands->count > 0) {
    // The same tests as edge by edge below, on the one band's edges: the
    // answer does not depend on the order of the edges.
    if (nearIsInside) {
      const int from = bands->Band(p.y - 2 * kNearVertex), to = bands->Band(p.y + 2 * kNearVertex);
      for (int k = from; k <= to; ++k)
        for (const FPOINT& q : bands->points[static_cast<std::size_t>(k)])
          if (p.DistanceTo(q) < kNearVertex) return true;
    }
    bool inside = false;
    const double px = p.x, py = p.y;
    for (const ROLOOPBANDS::Edge& e : bands->edges[static_cast<std::size_t>(bands->Band(py))]) {
      const double x1 = e.from.x, y1 = e.from.y, x2 = e.to.x, y2 = e.to.y;
      if (((y2 <= py && py < y1) || (y1 <= py && py < y2)) &&
          px < x2 + (x1 - x2) * (py - y2) / (y1 - y2)) {
        inside = !inside;
      }
    }
    return inside;
  }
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
