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
//
// Where every coordinate is finite, an edge that runs through a band from a
// band below to a band above holds every y of it in its y range, so for a
// point of that band it crosses the ray to the right exactly when its
// crossing lies right of the point: surely so where its whole x extent
// does, surely not where the extent lies left of it (by more than the
// rounding of the crossing's x, kept under `margin`). Those edges are kept
// apart, sorted by their left x, so that a test counts the ones clear to
// its right by their number and computes the crossings of the few near the
// point only. The edges that end in the band are sorted by their right x,
// read until those wholly left of the point, and the points by x, read
// within twice the near distance.
struct ROLOOPBANDS {
  struct Edge {
    FPOINT from, to;
  };
  struct Through {
    float minX;
    Edge edge;
  };
  struct Ending {
    float maxX;
    Edge edge;
  };
  double bottom = 0, height = 0;
  int count = 0;
  // Every coordinate finite: the through edges are apart and the points of
  // each band sorted by x.
  bool split = false;
  // Above the rounding of a crossing's x at the loop's largest |x|.
  double margin = 0;
  std::vector<std::vector<Edge>> edges;       // with a coordinate not finite
  std::vector<std::vector<Ending>> ending;    // the edges ending in each band, right first
  std::vector<std::vector<Through>> through;  // the through edges, left first
  std::vector<double> widest;  // each band's widest through edge, across
  std::vector<std::vector<FPOINT>> points;

  int Band(double y) const { return BandIndex((y - bottom) / height, count); }
};

namespace {

// Null when banding does not pay: a flat loop, or edges crossing so many
// bands that the files grow well past the loop.
std::shared_ptr<const ROLOOPBANDS> MakeBands(const std::vector<PLNODE*>& points) {
  double low = points[0]->pt.y, high = low, spans = 0, widest = 0;
  bool finite = true;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const FPOINT& q = points[i]->pt;
    low = std::min(low, static_cast<double>(q.y));
    high = std::max(high, static_cast<double>(q.y));
    if (i > 0) spans += std::fabs(static_cast<double>(q.y) - points[i - 1]->pt.y);
    finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
    if (finite) widest = std::max(widest, std::fabs(static_cast<double>(q.x)));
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
  bands->split = finite;
  bands->margin = 1e-9 * widest;
  const auto size = static_cast<std::size_t>(bands->count);
  if (!finite) bands->edges.resize(size);
  bands->points.resize(size);
  if (finite) {
    bands->ending.resize(size);
    bands->through.resize(size);
    bands->widest.assign(size, 0.0);
  }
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
      const float minX = std::min(prev.x, q.x), maxX = std::max(prev.x, q.x);
      const double width = static_cast<double>(std::max(prev.x, q.x)) - minX;  // exact
      for (int k = from; k <= to; ++k) {
        const auto band = static_cast<std::size_t>(k);
        if (finite && k != from && k != to) {
          bands->through[band].push_back({minX, {prev, q}});
          bands->widest[band] = std::max(bands->widest[band], width);
        } else if (finite) {
          bands->ending[band].push_back({maxX, {prev, q}});
        } else {
          bands->edges[band].push_back({prev, q});
        }
      }
      filed += static_cast<std::size_t>(to - from + 1);
      if (filed > 8 * points.size()) return nullptr;
    }
    prev = q;
  }
  if (finite) {
    for (auto& band : bands->ending)
      std::sort(band.begin(), band.end(),
                [](const ROLOOPBANDS::Ending& l, const ROLOOPBANDS::Ending& r) { return l.maxX > r.maxX; });
    for (auto& band : bands->through)
      std::sort(band.begin(), band.end(),
                [](const ROLOOPBANDS::Through& l, const ROLOOPBANDS::Through& r) { return l.minX < r.minX; });
    for (auto& band : bands->points)
      std::sort(band.begin(), band.end(), [](const FPOINT& l, const FPOINT& r) { return l.x < r.x; });
  }
  return bands;
}

// The crossing-number rule for one edge and a point: the edge's half-open
// y range holds the point's y and it crosses that height right of it.
inline bool CrossesRightOf(const FPOINT& from, const FPOINT& to, double px, double py) {
  const double x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  return ((y2 <= py && py < y1) || (y1 <= py && py < y2)) &&
         px < x2 + (x1 - x2) * (py - y2) / (y1 - y2);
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
    const double px = p.x, py = p.y;
    if (nearIsInside) {
      const int from = bands->Band(p.y - 2 * kNearVertex), to = bands->Band(p.y + 2 * kNearVertex);
      for (int k = from; k <= to; ++k) {
        const std::vector<FPOINT>& near = bands->points[static_cast<std::size_t>(k)];
        if (!bands->split) {
          for (const FPOINT& q : near)
            if (p.DistanceTo(q) < kNearVertex) return true;
          continue;
        }
        // A point nearer than the near distance lies within twice it across.
        auto q = std::lower_bound(near.begin(), near.end(), px - 2 * kNearVertex,
                                  [](const FPOINT& v, double x) { return v.x < x; });
        for (; q != near.end() && q->x <= px + 2 * kNearVertex; ++q)
          if (p.DistanceTo(*q) < kNearVertex) return true;
      }
    }
    const auto band = static_cast<std::size_t>(bands->Band(py));
    bool inside = false;
    if (!bands->split) {
      for (const ROLOOPBANDS::Edge& e : bands->edges[band]) {
        if (CrossesRightOf(e.from, e.to, px, py)) inside = !inside;
      }
    } else {
      const double margin = bands->margin + 1e-9 * std::fabs(px);
      // The edges ending in the band, up to those wholly left of the point.
      for (const ROLOOPBANDS::Ending& e : bands->ending[band]) {
        if (e.maxX < px - margin) break;
        if (CrossesRightOf(e.edge.from, e.edge.to, px, py)) inside = !inside;
      }
      const std::vector<ROLOOPBANDS::Through>& through = bands->through[band];
      // Those wholly right of the point cross, one each.
      const std::size_t clear = static_cast<std::size_t>(
          std::upper_bound(through.begin(), through.end(), px + margin,
                           [](double x, const ROLOOPBANDS::Through& e) { return x < e.minX; }) -
          through.begin());
      if ((through.size() - clear) & 1) inside = !inside;
      // Of those left of them, the ones reaching the point are computed.
      const double reach = px - margin - bands->widest[band];
      for (std::size_t k = clear; k-- > 0 && through[k].minX >= reach;) {
        if (CrossesRightOf(through[k].edge.from, through[k].edge.to, px, py)) inside = !inside;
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
    // Counted first, so that the points are stored without growing.
    std::size_t count = 0;
    for (auto* n = node; n; n = static_cast<PLNODE*>(polyline->GetNext(n))) {
      if (n != node && (n->flags & VT_START)) break;
      if (n->flags != 0) ++count;
      if (n->flags & VT_END) break;
    }
    r.points.reserve(count);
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
