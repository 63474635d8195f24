// The router's joins: ends that lie close together and ends whose segments
// line up are joined, each join first levelling the two ends against the
// outline edge they head for or giving them their corner point, then
// removing ends that overlap or turn back, then moving one stroke's points
// onto the other's end.
#include <cmath>
#include <string>

#include "neon/router/RouterMath.h"
#include "neon/router/SINLetter.h"

using sin_router::kRouterHalfPi;

namespace {

// These limits are in radians, the unit in which they are compared with the results of
// VertexAngle.
constexpr double kTenDegrees = 0.17453292522222222;
constexpr double kThirtyDegrees = 0.5235987756666667;
// Each round takes one point off both ends, so a join drops at most four points from each of its
// two strokes.
constexpr int kZEndRounds = 4;

}  // namespace

// Returns k for the edge from ring vertex k to k + 1, or -1 when the ring has fewer than three
// vertices or no edge is hit. Of several hit edges the one with the smallest LineDistance from the
// segment's to point wins, and on equal distances the lower k stays.
int CSINLetter::HitEdge(const STKLINE& segment) const {
  if (m_ringCount <= 2) return -1;
  int best = -1;
  double nearest = 0;
  Trace("%s\n", std::string(61, '$').c_str());
  for (int k = 0; k < m_ringCount; ++k) {
    const STKLINE edge = MakeLine(RingVertex(k), RingVertex(k + 1));
    if (!RayHitsEdge(edge, segment)) continue;
    const double d = LineDistance(edge, segment.to);
    if (best < 0 || d < nearest) {
      best = k;
      nearest = d;
      Trace("HIT ON BGC!: \n");
    }
  }
  return best;
}

// First fit, not best fit: stroke p joins the first q that has a pair of ends no farther apart
// than distance, a gap equal to it included. End code 1 is a stroke's first point and 0 its last.
void CSINLetter::JoinNearEnds(int distance) {
  if (m_strokes.size() < 2) return;
  long restarts = 0;
  const long limit = static_cast<long>(m_strokes.size()) + 1;
  static constexpr int kPairs[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (int p = 0; p < static_cast<int>(m_strokes.size()); ++p) {
    if (StrokeEmpty(p)) continue;
    bool joined = false;
    for (int q = 0; q < static_cast<int>(m_strokes.size()) && !joined; ++q) {
      // An empty stroke has no end to join: its (0, 0) is no place.
      if (q == p || StrokeEmpty(q)) continue;
      for (const auto& pair : kPairs) {
        if (EndGap(p, pair[0], q, pair[1]) > distance) continue;
        FixJoinLines(p, pair[0], q, pair[1]);
        JoinStrokes(p, pair[0], q, pair[1]);
        joined = true;
        break;
      }
    }
    if (!joined) continue;
    if (!Restart(restarts, limit) || m_strokes.size() < 2) return;
    // JoinStrokes has erased a stroke and shifted the indices behind it, so the scan starts over;
    // the loop's increment turns -1 into 0.
    p = -1;
  }
}

// Unlike JoinNearEnds, this weighs every partner of stroke s before it joins, and the smallest gap
// wins. The gap must be below distance: at a distance of 42 a gap of exactly 42 stays open.
void CSINLetter::JoinAlignedEnds(int distance) {
  if (m_strokes.size() < 2) return;
  long restarts = 0;
  const long limit = static_cast<long>(m_strokes.size()) + 1;
  static constexpr int kPairs[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (int s = 0; s < static_cast<int>(m_strokes.size()); ++s) {
    if (StrokeEmpty(s)) continue;
    int bestStroke = -1;
    int bestEnds[2] = {0, 0};
    double bestGap = 0;
    for (int i = 0; i < static_cast<int>(m_strokes.size()); ++i) {
      if (i == s || StrokeEmpty(i)) continue;
      for (const auto& pair : kPairs) {
        if (!EndsAligned(GetEndSegment(s, pair[0]), GetEndSegment(i, pair[1]), distance)) continue;
        const double gap = EndGap(s, pair[0], i, pair[1]);
        if (gap < distance && (bestStroke < 0 || gap < bestGap)) {
          bestStroke = i;
          bestEnds[0] = pair[0];
          bestEnds[1] = pair[1];
          bestGap = gap;
        }
      }
    }
    if (bestStroke < 0) continue;
    FixJoinLines(s, bestEnds[0], bestStroke, bestEnds[1]);
    JoinStrokes(s, bestEnds[0], bestStroke, bestEnds[1]);
    if (!Restart(restarts, limit) || m_strokes.size() < 2) return;
    s = -1;
  }
}

// Prepares two ends for JoinStrokes without removing a stroke, so the caller's indices a and c
// still hold afterwards. It moves one end, adds one corner point, or leaves both strokes as they
// are.
void CSINLetter::FixJoinLines(int a, int ea, int c, int ec) {
  if (StrokeEmpty(a) || StrokeEmpty(c) || a == c) return;
  const STKLINE lineA = GetEndSegment(a, ea);
  const STKLINE lineC = GetEndSegment(c, ec);
  const tagSTKPOINT ae = lineA.to;
  const tagSTKPOINT ce = lineC.to;
  tagSTKPOINT x;
  bool parallel = false;
  if (!LineIntersection(lineA, lineC, x)) {
    x = ce;
    parallel = true;
  }
  const double theta = VertexAngle(ae, x, ce, 2);
  const int hitA = HitEdge(lineA);
  const int hitC = HitEdge(lineC);
  // Here the ends get no corner point. Levelling needs one edge that both ends hit, and two ends
  // that hit nothing also compare equal, hence the separate test for -1.
  if ((theta < kRouterHalfPi && hitA == hitC) || theta <= kTenDegrees || !IsInsideGroup(x)) {
    if (hitA != hitC || hitA == -1) return;
    // Level the two ends against the edge they both head for: the farther
    // one goes on until both are as far from it.
    const STKLINE edge = MakeLine(RingVertex(hitA), RingVertex(hitA + 1));
    const double dA = LineDistance(edge, ae);
    const double dC = LineDistance(edge, ce);
    const double delta = std::fabs(dA - dC);
    // With dA = 4 and dC = 10, delta is 6 and end C moves. Equal distances pick C with a delta of
    // 0.
    const bool moveC = dA <= dC;
    const int stroke = moveC ? c : a;
    const int end = moveC ? ec : ea;
    STKLINE s = moveC ? lineC : lineA;
    tagSTKPOINT y;
    if (!LineIntersection(edge, s, y)) return;
    const tagSTKPOINT foot = FootOnLine(edge, s.to);
    const tagSTKPOINT before = s.to;
    double applied = delta;
    double phi = 0;
    const bool square = Distance(y, foot) <= 1;
    if (!square) {
      phi = VertexAngle(s.to, y, foot, 2);
      while (phi > kRouterHalfPi) phi -= kRouterHalfPi;
      const double sine = std::sin(phi);
      if (!(sine > 0)) return;
      // A slanted end nears the edge by its travel times the sine of phi, so a delta of 6 at 30
      // degrees takes a travel of 12. The test before this keeps a zero sine out of the division.
      applied = delta / sine;
    }
    ExtendSegment(s, applied);
    s.from = s.to;
    SetEndSegment(stroke, end, s);
    Trace("%s [%d|%d] Y[%d|%d] F[%d|%d] %g %g %g [%d|%d] [%d|%d]\n",
          moveC ? (square ? "FIXING BLINE VERT" : "FIXING BLINE")
                : (square ? "FIXING ALINE VERT" : "FIXING ALINE"),
          s.to.x, s.to.y, y.x, y.y, foot.x, foot.y, delta, applied, phi, ae.x, ae.y, before.x,
          before.y);
    return;
  }
  // For parallel lines x is merely a copy of end C and no crossing, so it must not be added as a
  // corner.
  if (parallel) return;
  // The corner point goes onto the nearer end, so that the joined line
  // turns there.
  tagSTKPOINT corner = x;
  corner.flag = kStrokeLineFlag;
  const bool toA = Distance(x, ae) <= Distance(x, ce);
  CStroke& s = m_strokes[static_cast<std::size_t>(toA ? a : c)];
  if ((toA ? ea : ec) == 1)
    s.InsertFirst(corner);
  else
    s.Add(corner);
}

void CSINLetter::RemoveZEnds(int a, int ea, int c, int ec) {
  for (int round = 0; round < kZEndRounds; ++round) {
    // Checked anew each round, because the round before may have taken a stroke's last point.
    if (StrokeEmpty(a) || StrokeEmpty(c) || a == c) return;
    const STKLINE lineA = GetEndSegment(a, ea);
    const STKLINE lineC = GetEndSegment(c, ec);
    const tagSTKPOINT& af = lineA.from;
    const tagSTKPOINT& ae = lineA.to;
    const tagSTKPOINT& cf = lineC.from;
    const tagSTKPOINT& ce = lineC.to;
    // The ends overlap when each reaches past the other. On one axis, with A running from 0 to 10
    // and C from 20 to 8, the distances are 8 against 10 and 10 against 12, so both tests hold.
    const bool overlap =
        (Distance(af, ce) <= Distance(af, ae) && Distance(cf, ae) <= Distance(cf, ce)) ||
        Distance(ae, ce) <= m_spacing;
    const bool sharp = !overlap && (VertexAngle(af, ae, ce, 2) <= kThirtyDegrees ||
                                    VertexAngle(cf, ce, ae, 2) <= kThirtyDegrees);
    if (!overlap && !sharp) return;
    CStroke& sa = m_strokes[static_cast<std::size_t>(a)];
    CStroke& sc = m_strokes[static_cast<std::size_t>(c)];
    if (ea == 1)
      sa.RemoveFirst();
    else
      sa.RemoveLast();
    if (ec == 1)
      sc.RemoveFirst();
    else
      sc.RemoveLast();
    Trace("DETECTED Z... DETECTED Z...\n");
  }
}

// Stroke a takes over the points of stroke c, which is then erased. Strokes behind c move down by
// one, a itself included when c < a, so callers must not reuse their indices.
void CSINLetter::JoinStrokes(int a, int ea, int c, int ec) {
  const int n = static_cast<int>(m_strokes.size());
  // A stroke is never joined to itself: that would lose it.
  if (a < 0 || c < 0 || a >= n || c >= n || a == c) return;
  RemoveZEnds(a, ea, c, ec);
  CStroke& sa = m_strokes[static_cast<std::size_t>(a)];
  const std::vector<tagSTKPOINT> moved = m_strokes[static_cast<std::size_t>(c)].Points();
  const auto put = [&](const tagSTKPOINT& p) {
    if (ea == 1)
      sa.InsertFirst(p);
    else
      sa.Add(p);
  };
  // The point next to the joint has to be moved first. With a = A0 A1 and c = C0 C1, joining last
  // end to last end walks c backwards and gives A0 A1 C1 C0; joining first to first gives C1 C0 A0
  // A1.
  if (ec == 1) {
    for (const tagSTKPOINT& p : moved) put(p);
  } else {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) put(*it);
  }
  m_strokes.erase(m_strokes.begin() + c);
}
