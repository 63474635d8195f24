// Questions asked of a placed node array: bounds, edge hits, inside tests
// and regions, and the smoothing of its nodes.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/device/RealWnd.h"
#include "geometry/savec/LineIntersections.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/NodeArrayInternals.h"
#include "platform/gdi/GdiRegions.h"

namespace {

constexpr int kLfeTag = 4;

// Narrows the node's double coordinates to the float point that the geometry helpers take.
FPOINT At(const NODE& n) { return FPOINT(static_cast<float>(n.x), static_cast<float>(n.y)); }

}  // namespace

FRECT& CNodeArray::CalcBounds() {
  if (Nodes.empty()) return Bounds;
  NodeBoundsBuilder b;
  for (const NODE& n : Nodes) b.Add(n.x, n.y);
  Bounds = b.Rect();
  return Bounds;
}

// Starts from unplaced nodes and applies a placement that has only scale and position set. The
// snapshot is used as those unplaced nodes, so it has to be taken before a placement is applied.
// Without nodes the result is the builder's inverted start, left 1e7 and right -1e7.
FRECT CNodeArray::CalcBoundsWithoutRotation() const {
  PLACEMENT s;
  s.sx = Placement.sx;
  s.sy = Placement.sy;
  s.tx = Placement.tx;
  s.ty = Placement.ty;
  DebugTrace(kLfeTag, "CalcBoundsWithoutRotation: Scale %f,%f", s.sx, s.sy);
  NodeBoundsBuilder b;
  if (Snapshot && g_bKeepNodeSnapshots) {
    for (int i = 0; i < SnapshotCount; ++i) {
      NODE n = Snapshot[i];
      s.TransformNode(n);
      DebugTrace(kLfeTag, "n %f,%f", n.x, n.y);
      b.Add(n.x, n.y);
    }
  } else {
    // Inverted on a copy, and the loop below takes each node by value, so the array itself stays
    // as placed.
    PLACEMENT inverse = Placement;
    inverse.Invert();
    for (NODE n : Nodes) {
      inverse.InverseTransformNode(n);
      DebugTrace(kLfeTag, "undo n %f,%f", n.x, n.y);
      s.TransformNode(n);
      DebugTrace(kLfeTag, "n %f,%f", n.x, n.y);
      b.Add(n.x, n.y);
    }
  }
  return b.Rect();
}

FRECT& CNodeArray::GetBounds(FRECT& out) const {
  out = FRECT();
  for (const NODE& node : Nodes) out.AddPoint(At(node));
  return out;
}

bool CNodeArray::HitTestEdge(const FPOINT& p, float t, double* distance) const {
  if (Nodes.empty()) return false;
  double best = 1e7;
  int hits = 0;
  for (std::size_t i = 1; i < Nodes.size(); ++i) {
    const NODE& na = Nodes[i - 1];
    const NODE& nb = Nodes[i];
    if (nb.flags & NODE_START) continue;
    // The box around the edge, grown by the tolerance, keeps out points beyond its ends; the
    // distance below is measured to the infinite line and would accept them.
    if (p.x < std::min(na.x, nb.x) - t || p.x > std::max(na.x, nb.x) + t ||
        p.y < std::min(na.y, nb.y) - t || p.y > std::max(na.y, nb.y) + t) {
      continue;
    }
    const FPOINT a = At(na), b = At(nb);
    // A second point 100 units away at a right angle to the edge gives the perpendicular through
    // p, and its crossing with the edge's line is the foot. For an edge from (0,0) to (10,0) and p
    // (5,1) the foot is (5,0) and the distance 1, a hit with tolerance 2.
    const double angle = AddAngles(a.AngleTo(b), kHalfPi);
    const FPOINT q(static_cast<float>(p.x + 100 * std::cos(angle)),
                   static_cast<float>(p.y + 100 * std::sin(angle)));
    FPOINT foot;
    if (!IntersectInfiniteLines(a, b, p, q, foot)) continue;
    const double d = p.DistanceTo(foot);
    // A distance equal to the tolerance is no hit, and without a hit the caller's distance stays
    // unwritten.
    if (d < t && d < best) {
      best = d;
      if (distance) *distance = d;
      ++hits;
    }
  }
  return hits != 0;
}

bool CNodeArray::ContainsPoint(double px, double py) const {
  if (Nodes.empty()) return false;
  bool odd = false;
  const std::size_t n = Nodes.size();
  std::size_t first = 0;
  while (first < n) {
    std::size_t end = first + 1;
    while (end < n && !(Nodes[end].flags & NODE_START)) ++end;
    // Starting from the loop's last node adds the closing edge, so an open loop is tested as if
    // closed.
    const NODE* previous = &Nodes[end - 1];
    for (std::size_t i = first; i < end; ++i) {
      const NODE& current = Nodes[i];
      const double y1 = previous->y, y2 = current.y;
      // Each edge includes its lower end and excludes its upper one, so a vertex level with the
      // point is not counted twice. Horizontal edges fail both tests, which keeps y2 - y1 from
      // being zero in the division.
      if ((y1 <= py && py < y2) || (y2 <= py && py < y1)) {
        const double x = previous->x + (py - y1) * (current.x - previous->x) / (y2 - y1);
        // Only crossings to the right count. In a square from (0,0) to (4,4), the point (1,2) has
        // the side x = 4 to its right and x = 0 to its left: one crossing, so it is inside.
        if (x > px) odd = !odd;
      }
      previous = &current;
    }
    if (odd && (Nodes[first].flags & NODE_CW)) return true;
    first = end;
  }
  return odd;
}

HRGN CNodeArray::ToRegion(const CRealWnd& mapping) const {
  std::vector<POINT> points;
  std::vector<int> counts;
  points.reserve(Nodes.size());
  int current = 0;
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    points.push_back(mapping.RealToWindow(At(Nodes[i])));
    ++current;
    // Tested ahead of Nodes[i + 1] in the condition below, so that the read never passes the end
    // of the array.
    const bool last = i + 1 == Nodes.size();
    // The array's last node carries no end mark; its loop is closed all the
    // same, or the last loop would be left out of the region.
    if ((Nodes[i].flags & NODE_END) || last || (Nodes[i + 1].flags & NODE_START)) {
      counts.push_back(current);
      current = 0;
    }
  }
  if (points.empty()) return nullptr;
  TraceMsgUngated("CNodeArray::ToRegion(): %d nodes, %d polys", static_cast<int>(points.size()),
                  static_cast<int>(counts.size()));
  // The counts add up to the number of points: loops of 4 and 3 nodes give {4, 3}. The caller owns
  // the returned region.
  return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()),
                              ALTERNATE);
}

void CNodeArray::SmoothNodes(double maxTurn, int passes, float maxDrift) {
  const std::size_t n = Nodes.size();
  if (n < 2) return;
  ++Revision;
  // Drift is measured from these positions across all passes, not from the pass before.
  const std::vector<NODE> starting = Nodes;
  const bool closed = Nodes.front().x == Nodes.back().x && Nodes.front().y == Nodes.back().y;
  for (int pass = 0; pass < passes; ++pass) {
    // Null at the start of each pass, so the first node never moves; the loop bound leaves out the
    // last one.
    const NODE* previous = nullptr;
    for (std::size_t j = 0; j + 1 < n; ++j) {
      NODE& node = Nodes[j];
      const NODE& next = Nodes[j + 1];
      // Checked before the move, so a node's last step may carry it somewhat past maxDrift.
      const double drift = std::hypot(node.x - starting[j].x, node.y - starting[j].y);
      if (!(node.flags & NODE_KEEP) && drift < maxDrift && previous) {
        const double turn = CalcTurnAngle(At(*previous), At(node), At(next));
        if (std::fabs(turn) < maxTurn) {
          // The foot of the node on the chord previous -> next.
          const double cx = next.x - previous->x, cy = next.y - previous->y;
          const double len2 = cx * cx + cy * cy;
          // Neighbours at the same place give no chord to project on, and the division would be by
          // zero.
          if (len2 > 0) {
            // With neighbours (0,0) and (10,0) and the node at (5,0.3), u is 0.5 and the foot
            // (5,0), so the node moves to (5,0.2).
            const double u = ((node.x - previous->x) * cx + (node.y - previous->y) * cy) / len2;
            const double fx = previous->x + u * cx, fy = previous->y + u * cy;
            node.x += (fx - node.x) / 3;
            node.y += (fy - node.y) / 3;
          }
        }
      }
      // Points at the node after its move, so the next node is smoothed against the new position
      // within the same pass.
      previous = &node;
    }
  }
  if (closed) {
    Nodes.back().x = Nodes.front().x;
    Nodes.back().y = Nodes.front().y;
  }
}
