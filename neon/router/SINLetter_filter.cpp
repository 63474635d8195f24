// The router's geometry helpers and node filtering: which raw nodes lie
// inside the current group, the half-width of the letter's strokes, the
// three corner passes that clear the nodes a corner would pull into a
// diagonal spur, and the clearance pass.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/fpoint.h"
#include "neon/router/RouterMath.h"
#include "neon/router/SINLetter.h"

using sin_router::kRouterHalfPi;
using sin_router::kRouterPi;
using sin_router::kRouterThreeHalfPi;
using sin_router::kRouterTwoPi;
using sin_router::MakePoint;

namespace {

constexpr BYTE kStart = 0x01;
constexpr BYTE kEnd = 0x10;
constexpr BYTE kClockwise = 0x40;
constexpr BYTE kPolygon = 0x80;

// The limits are compared with VertexAngle in mode 0. A corner from 92.6 to 95 degrees falls into
// none of the three bands, while one of 120 degrees lies in both the shallow and the obtuse band.
constexpr double kSharpLimit = 1.6161748875577777;   // 92.6 degrees
constexpr double kShallowLow = 1.658062789611111;    // 95 degrees
constexpr double kShallowHigh = 2.9670597287777776;  // 170 degrees
constexpr double kObtuseLow = 1.6667894358722222;    // 95.5 degrees
constexpr double kObtuseHigh = 2.7925268035555555;   // 160 degrees

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Where the lines of a and b cross: the fractions t along a and u along b
// from their starts; false for parallel lines.
bool CrossingParameters(const STKLINE& a, const STKLINE& b, double& t, double& u) {
  // Widened before the subtraction, as the difference of two 32-bit coordinates may not fit in 32
  // bits.
  const double ax = static_cast<double>(a.to.x) - a.from.x;
  const double ay = static_cast<double>(a.to.y) - a.from.y;
  const double bx = static_cast<double>(b.to.x) - b.from.x;
  const double by = static_cast<double>(b.to.y) - b.from.y;
  const double d = Cross(ax, ay, bx, by);
  if (d == 0) return false;
  const double ox = static_cast<double>(b.from.x) - a.from.x;
  const double oy = static_cast<double>(b.from.y) - a.from.y;
  t = Cross(ox, oy, bx, by) / d;
  u = Cross(ox, oy, ax, ay) / d;
  return true;
}

double Reduced(double angle) { return angle > kRouterTwoPi ? angle - kRouterTwoPi : angle; }

}  // namespace

STKLINE CSINLetter::MakeLine(const tagSTKPOINT& from, const tagSTKPOINT& to) {
  STKLINE s;
  s.from = from;
  s.to = to;
  s.valid = 1;
  s.single = 0;
  return s;
}

double CSINLetter::Distance(const tagSTKPOINT& a, const tagSTKPOINT& b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double CSINLetter::AngleOf(const tagSTKPOINT& from, const tagSTKPOINT& to) {
  return FPOINT::FromIntegers(from.x, from.y).AngleTo(FPOINT::FromIntegers(to.x, to.y));
}

// Gets the angle at q from the side lengths: d is how far along the line from p to r the foot of q
// lies, the acos terms give the angles at p and r, and what remains of pi belongs to q. For p
// (0,0), q (1,1) and r (2,0) d is 1, the angles at p and r are 45 degrees and q has 90.
double CSINLetter::VertexAngle(const tagSTKPOINT& p, const tagSTKPOINT& q, const tagSTKPOINT& r,
                               int mode) {
  const double b = Distance(p, r);
  const double c = Distance(p, q);
  const double e = Distance(q, r);
  // When p and r coincide and q lies apart this is not a number; the corner passes test with
  // negated comparisons, so such a corner is skipped.
  const double d = (b + (c + e) * (c - e) / b) / 2;
  const double atP = c == 0 ? 0 : std::acos(d / c);
  const double atR = e == 0 ? kRouterHalfPi : std::acos((b - d) / e);
  const double angle = kRouterPi - atP - atR;
  // u is positive when q lies left of the line from p to r, which on a clockwise ring is a convex
  // corner; mode 0 turns the others into angles above pi, so an inward right angle gives 270
  // degrees.
  const double u = Cross(static_cast<double>(r.x) - p.x, static_cast<double>(r.y) - p.y,
                         static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
  if ((mode == 0 && u < 0) || (mode == 1 && u > 0)) return kRouterTwoPi - angle;
  return angle;
}

// Projects p on the segment: for (0,0) to (10,0) and p (5,4), t is 0.5, the foot (5,0) and the
// answer 4. The foot is written only on success.
double CSINLetter::PointSegmentFoot(const STKLINE& segment, const tagSTKPOINT& p,
                                    tagSTKPOINT& foot) {
  const double dx = static_cast<double>(segment.to.x) - segment.from.x;
  const double dy = static_cast<double>(segment.to.y) - segment.from.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return -1;
  const double px = static_cast<double>(p.x) - segment.from.x;
  const double py = static_cast<double>(p.y) - segment.from.y;
  const double t = (px * dx + py * dy) / length2;
  // Beyond either end there is no foot; the truncated distance is never negative, so -1 cannot be
  // mistaken for one.
  if (!(t >= 0 && t <= 1)) return -1;
  foot = MakePoint(segment.from.x + t * dx, segment.from.y + t * dy);
  return std::trunc(std::fabs(Cross(dx, dy, px, py)) / std::sqrt(length2));
}

double CSINLetter::PointSegmentDistance(const STKLINE& segment, const tagSTKPOINT& p) {
  tagSTKPOINT foot;
  return PointSegmentFoot(segment, p, foot);
}

bool CSINLetter::SegmentsIntersect(const STKLINE& a, const STKLINE& b, tagSTKPOINT& at) {
  const double ax = static_cast<double>(a.to.x) - a.from.x;
  const double ay = static_cast<double>(a.to.y) - a.from.y;
  const double bx = static_cast<double>(b.to.x) - b.from.x;
  const double by = static_cast<double>(b.to.y) - b.from.y;
  const double d = Cross(ax, ay, bx, by);
  if (d == 0) return false;
  const double ox = static_cast<double>(b.from.x) - a.from.x;
  const double oy = static_cast<double>(b.from.y) - a.from.y;
  const double t = Cross(ox, oy, bx, by) / d;
  const double u = Cross(ox, oy, ax, ay) / d;
  if (!(t >= 0 && t <= 1 && u >= 0 && u <= 1)) return false;
  // A cutter starts on a ring vertex, where two outline edges meet; without this test
  // ClipToOutline would shrink it to nothing at once.
  if (t == 0) return false;  // at the first segment's own start
  at = MakePoint(a.from.x + t * ax, a.from.y + t * ay);
  return true;
}

void CSINLetter::ExtendSegment(STKLINE& segment, double distance) {
  const double length = Distance(segment.from, segment.to);
  if (length == 0) return;
  const double k = distance / length;
  segment.to = MakePoint(segment.to.x + k * (static_cast<double>(segment.to.x) - segment.from.x),
                         segment.to.y + k * (static_cast<double>(segment.to.y) - segment.from.y));
}

// Moves the end from where it stands; a line whose ends are equal becomes one of this length, up
// to truncation.
void CSINLetter::MovePolar(STKLINE& segment, double distance, double angle) {
  segment.to = MakePoint(segment.to.x + std::cos(angle) * distance,
                         segment.to.y + std::sin(angle) * distance);
}

bool CSINLetter::LineIntersection(const STKLINE& a, const STKLINE& b, tagSTKPOINT& at) {
  const double ax = static_cast<double>(a.to.x) - a.from.x;
  const double ay = static_cast<double>(a.to.y) - a.from.y;
  const double bx = static_cast<double>(b.to.x) - b.from.x;
  const double by = static_cast<double>(b.to.y) - b.from.y;
  const double d = Cross(ax, ay, bx, by);
  if (d == 0) return false;
  const double t = Cross(static_cast<double>(b.from.x) - a.from.x,
                         static_cast<double>(b.from.y) - a.from.y, bx, by) /
                   d;
  at = MakePoint(a.from.x + t * ax, a.from.y + t * ay);
  return true;
}

double CSINLetter::LineDistance(const STKLINE& segment, const tagSTKPOINT& p) {
  const double dx = static_cast<double>(segment.to.x) - segment.from.x;
  const double dy = static_cast<double>(segment.to.y) - segment.from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A segment without length has no line: the distance from its point.
  if (length == 0) return std::trunc(Distance(segment.from, p));
  return std::trunc(std::fabs(Cross(dx, dy, static_cast<double>(p.x) - segment.from.x,
                                    static_cast<double>(p.y) - segment.from.y)) /
                    length);
}

tagSTKPOINT CSINLetter::FootOnLine(const STKLINE& segment, const tagSTKPOINT& p) {
  const double dx = static_cast<double>(segment.to.x) - segment.from.x;
  const double dy = static_cast<double>(segment.to.y) - segment.from.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return segment.from;
  const double t = ((static_cast<double>(p.x) - segment.from.x) * dx +
                    (static_cast<double>(p.y) - segment.from.y) * dy) /
                   length2;
  return MakePoint(segment.from.x + t * dx, segment.from.y + t * dy);
}

bool CSINLetter::RayHitsEdge(const STKLINE& edge, const STKLINE& segment) {
  double t = 0, u = 0;
  // A t of 1 or more puts the crossing at or past the segment's end: from (0,0) to (10,0), an
  // upright edge at x 15 gives 1.5 and can count, one at x 5 gives 0.5 and does not.
  return CrossingParameters(segment, edge, t, u) && t >= 1 && u >= 0 && u <= 1;
}

bool CSINLetter::EndsAligned(const STKLINE& a, const STKLINE& b, double distance) {
  const double ax = static_cast<double>(a.to.x) - a.from.x;
  const double ay = static_cast<double>(a.to.y) - a.from.y;
  const double bx = static_cast<double>(b.to.x) - b.from.x;
  const double by = static_cast<double>(b.to.y) - b.from.y;
  if (bx == 0 && by == 0) return true;
  if (ax == 0 && ay == 0) return false;
  if (Cross(ax, ay, bx, by) != 0) return false;
  const double d = LineDistance(a, b.from);
  // d is a whole number, so with a distance of 10 an offset of 9 passes and 10 fails; on the same
  // line the distance does not matter.
  return d == 0 || d + 0.6 < distance;
}

bool CSINLetter::RaysMeet(const STKLINE& a, const STKLINE& b) {
  double t = 0, u = 0;
  if (!CrossingParameters(a, b, t, u) || !(t >= 0 && u >= 0)) return false;
  const tagSTKPOINT onA = MakePoint(a.from.x + t * (static_cast<double>(a.to.x) - a.from.x),
                                    a.from.y + t * (static_cast<double>(a.to.y) - a.from.y));
  const tagSTKPOINT onB = MakePoint(b.from.x + u * (static_cast<double>(b.to.x) - b.from.x),
                                    b.from.y + u * (static_cast<double>(b.to.y) - b.from.y));
  return onA.x == onB.x && onA.y == onB.y;
}

// ---- The group.

bool CSINLetter::PointInPolygon(const tagSTKPOINT& p, const POINT* polygon, int count) {
  // Counts the edges crossed by a ray to the right; each crossing flips the answer. In a square
  // from 0 to 10 the point (5,5) meets just the edge at x 10 and is inside.
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const double yi = polygon[i].y;
    const double yj = polygon[j].y;
    const double low = yi < yj ? yi : yj;
    const double high = yi < yj ? yj : yi;
    // The upper end is left out, so a vertex passed on the way up or down is counted once; a level
    // edge has low equal to high and is skipped, which also keeps yj - yi from being zero below.
    if (!(p.y >= low && p.y < high)) continue;
    const double x =
        polygon[i].x + (static_cast<double>(polygon[j].x) - polygon[i].x) * (p.y - yi) / (yj - yi);
    if (x > p.x) inside = !inside;
  }
  return inside;
}

bool CSINLetter::IsInsideGroup(const tagSTKPOINT& p) const {
  const BYTE* f = m_outlineFlags;
  int i = m_groupStart;
  while (i < m_outlineCount && f[i] == kPolygon) ++i;
  int loopStart = -1;
  // Each closed loop has a veto: a node must lie inside the clockwise loops and outside the
  // others, the holes.
  bool inside = true;
  for (; i < m_outlineCount; ++i) {
    const BYTE b = f[i];
    if (b == kPolygon) break;
    if (b & kStart) loopStart = i;
    if ((b & kEnd) && loopStart >= 0) {
      const bool in = PointInPolygon(p, m_outline + loopStart, i - loopStart + 1);
      if ((b & kClockwise) ? !in : in) inside = false;
      loopStart = -1;
    }
    // Tested after the loop check, because the mark sits on the element that ends the group's last
    // loop.
    if (b & kPolygon) break;
  }
  return inside;
}

int CSINLetter::CountInsideNodes() const {
  int count = 0;
  for (int i = 0; i < m_nodeCount; ++i) {
    tagSTKPOINT p;
    p.x = m_nodes[i].x;
    p.y = m_nodes[i].y;
    if (IsInsideGroup(p)) ++count;
  }
  return count;
}

void CSINLetter::CopyInsideNodes() {
  m_inside.clear();
  m_inside.reserve(static_cast<std::size_t>(m_insideCount));
  for (int i = 0; i < m_nodeCount; ++i) {
    tagSTKPOINT p;
    p.x = m_nodes[i].x;
    p.y = m_nodes[i].y;
    if (IsInsideGroup(p)) m_inside.push_back(p);
  }
  m_insideCount = static_cast<int>(m_inside.size());
}

int CSINLetter::GroupRingStart() const {
  for (int i = m_groupStart < 0 ? 0 : m_groupStart; i < m_outlineCount; ++i) {
    const BYTE b = m_outlineFlags[i];
    if ((b & kClockwise) && b != kClockwise) return i;
  }
  return -1;
}

int CSINLetter::GroupRingCount() const {
  const int start = GroupRingStart();
  if (start < 0) return 0;
  // The closing element is left out, as RingVertex wraps round: a loop of 41 40 40 40 D0 has 4
  // vertices. Without a mark the outline's last element is left out instead.
  for (int i = start; i < m_outlineCount; ++i)
    if (m_outlineFlags[i] & kPolygon) return i - start;
  const int count = m_outlineCount - 1 - start;
  return count > 0 ? count : 0;
}

tagSTKPOINT CSINLetter::RingVertex(int k) const {
  const int n = m_ringCount;
  // Wraps in both directions: with 4 vertices, -1 gives 3 and 4 gives 0. The ring must not be
  // empty; the passes loop up to m_ringCount and so do not get here then.
  k %= n;
  if (k < 0) k += n;
  const POINT& p = m_outline[m_ringStart + k];
  tagSTKPOINT v;
  v.x = p.x;
  v.y = p.y;
  return v;
}

void CSINLetter::ClipToOutline(STKLINE& segment) const {
  int end = m_outlineCount - 1;
  for (int i = m_groupStart; i < m_outlineCount; ++i)
    if (m_outlineFlags[i] & kPolygon) {
      end = i;
      break;
    }
  // Each hit shortens the segment before the next edge is tested, so it ends at the crossing
  // nearest to its start.
  for (int i = m_groupStart; i < end; ++i) {
    // No edge from a loop's end element to the next loop's start.
    if (m_outlineFlags[i + 1] & kStart) continue;
    const STKLINE edge = MakeLine(MakePoint(m_outline[i].x, m_outline[i].y),
                                  MakePoint(m_outline[i + 1].x, m_outline[i + 1].y));
    tagSTKPOINT at;
    if (SegmentsIntersect(segment, edge, at)) segment.to = at;
  }
}

// ---- The passes.

double CSINLetter::CalcHalfWidth() {
  double smallest = std::numeric_limits<double>::max();
  double largest = -1;
  for (int k = 0; k < m_ringCount; ++k) {
    const STKLINE edge = MakeLine(RingVertex(k), RingVertex(k + 1));
    for (m_scan = 0; m_scan < m_insideCount; ++m_scan) {
      if (m_used[static_cast<std::size_t>(m_scan)]) continue;
      const double d = PointSegmentDistance(edge, m_inside[static_cast<std::size_t>(m_scan)]);
      if (d == -1) continue;
      if (d < smallest) smallest = d;
      if (d > largest) largest = d;
    }
  }
  if (largest < 0) {
    // No node faces any edge: no stroke width can be told, so no node may
    // carry a centre line.
    std::fill(m_used.begin(), m_used.end(), 1);
    return 0;
  }
  // Halfway between the nearest and the farthest distance of a node to an edge it faces: 40 and
  // 100 give 70.
  return smallest + (largest - smallest) / 2;
}

void CSINLetter::MarkNodesNear(const STKLINE& segment, double limit) {
  for (m_scan = 0; m_scan < m_insideCount; ++m_scan) {
    BYTE& used = m_used[static_cast<std::size_t>(m_scan)];
    if (used) continue;
    const double d = PointSegmentDistance(segment, m_inside[static_cast<std::size_t>(m_scan)]);
    // The -1 must be excluded by name, as it is below any positive limit. A segment without length
    // marks nothing, so a half-width of 0 leaves the shallow and obtuse passes idle.
    if (d != -1 && d < limit) used = 1;
  }
}

STKLINE CSINLetter::MakeCutterSegment(const tagSTKPOINT& p, const tagSTKPOINT& q,
                                      const tagSTKPOINT& r, double angle) const {
  const double toP = Distance(p, q);
  const double toR = Distance(q, r);
  double direction;
  double length;
  // Both branches give the direction that halves the corner, and the shorter side sets the length.
  // On a clockwise ring, a q with p below and r to the right has rays at 270 and 0 degrees; 270 +
  // 45 and 0 - 45 point the same way, inward.
  if (toR > toP) {
    direction = AngleOf(q, p) + angle / 2;
    length = toP;
  } else {
    direction = AngleOf(q, r) - angle / 2;
    length = toR;
  }
  STKLINE s = MakeLine(q, q);
  s.to = MakePoint(q.x + std::cos(direction) * length, q.y + std::sin(direction) * length);
  return s;
}

void CSINLetter::CutSharpCorners(int t) {
  for (int k = 0; k < m_ringCount; ++k) {
    const tagSTKPOINT p = RingVertex(k - 1);
    const tagSTKPOINT q = RingVertex(k);
    const tagSTKPOINT r = RingVertex(k + 1);
    const double a = VertexAngle(p, q, r, 0);
    if (!(a < kSharpLimit)) continue;
    STKLINE cutter = MakeCutterSegment(p, q, r, a);
    Trace("CUTTER SEG:%5d: [%6d|%6d]->[%6d|%6d]\n", k, cutter.from.x, cutter.from.y, cutter.to.x,
          cutter.to.y);
    ClipToOutline(cutter);
    // A cutter clipped short is lengthened by a fifth of the half-width, from 60 to 80 for a
    // half-width of 100, and clipped again because the added part may cross the outline.
    if (Distance(cutter.from, cutter.to) < m_halfWidth) {
      ExtendSegment(cutter, 0.2 * m_halfWidth);
      ClipToOutline(cutter);
    }
    MarkNodesNear(cutter, 3 * t);
  }
}

void CSINLetter::CutShallowCornerPairs(int t) {
  for (int k = 0; k < m_ringCount; ++k) {
    const tagSTKPOINT p = RingVertex(k - 1);
    const tagSTKPOINT q = RingVertex(k);
    const tagSTKPOINT r = RingVertex(k + 1);
    const tagSTKPOINT s = RingVertex(k + 2);
    const double a1 = VertexAngle(p, q, r, 0);
    const double a2 = VertexAngle(q, r, s, 0);
    // Both ends of the edge from q to r must be blunt corners; the last vertices pair up with the
    // first ones through RingVertex.
    if (!(a1 > kShallowLow && a1 < kShallowHigh && a2 > kShallowLow && a2 < kShallowHigh)) continue;
    const double half = Distance(q, r) / 2;
    const double g = AngleOf(q, r);
    const tagSTKPOINT from = MakePoint(q.x + std::cos(g) * half, q.y + std::sin(g) * half);
    STKLINE segment = MakeLine(from, from);
    // Three quarters of a turn from the edge's direction points to its right, the inner side on a
    // clockwise ring: an edge running at 0 degrees along the top sends it down.
    MovePolar(segment, 0.33 * m_halfWidth, g + kRouterThreeHalfPi);
    MarkNodesNear(segment, 6 * t);
  }
}

STKLINE CSINLetter::MakeBisectorSegment(const tagSTKPOINT& p, const tagSTKPOINT& q,
                                        double angle) const {
  STKLINE s = MakeLine(q, q);
  MovePolar(s, 0.195 * m_halfWidth, AngleOf(q, p) + angle / 2);
  return s;
}

void CSINLetter::CutObtuseCorners(int t) {
  for (int k = 0; k < m_ringCount; ++k) {
    const tagSTKPOINT p = RingVertex(k - 1);
    const tagSTKPOINT q = RingVertex(k);
    const tagSTKPOINT r = RingVertex(k + 1);
    const double a = VertexAngle(p, q, r, 0);
    if (!(a >= kObtuseLow && a <= kObtuseHigh)) continue;
    STKLINE bisector = MakeBisectorSegment(p, q, a);
    ClipToOutline(bisector);
    const tagSTKPOINT b = bisector.to;
    const double g = AngleOf(bisector.from, bisector.to);
    STKLINE left = MakeLine(b, b);
    MovePolar(left, 0.2 * m_halfWidth, Reduced(g + kRouterHalfPi));
    STKLINE right = MakeLine(b, b);
    MovePolar(right, 0.2 * m_halfWidth, Reduced(g + kRouterThreeHalfPi));
    // On a clockwise ring left leans towards r and right towards p, so the nodes are cleared on
    // the side of the shorter edge; equal edges take right.
    const STKLINE removal = MakeLine(b, Distance(q, r) < Distance(p, q) ? left.to : right.to);
    MarkNodesNear(removal, 3.6 * t);
  }
}

void CSINLetter::RemoveNodesNearOutline(double distance) {
  // Covers the whole ring, including the edge from the last vertex back to the first, to which k +
  // 1 wraps.
  for (int k = 0; k < m_ringCount; ++k)
    MarkNodesNear(MakeLine(RingVertex(k), RingVertex(k + 1)), distance);
}
