// The router's junction stage: a node table records, for every stroke end,
// the other stroke ends near it, and decides which strokes to join: chains
// of single links, ends with a single neighbour, the two best-aligned
// strokes of a three-way junction, and the two free ends at a chamfered
// corner of the outline.
#include <cmath>
#include <functional>

#include "neon/router/RouterMath.h"
#include "neon/router/SINLetter.h"

using sin_router::kRouterPi;

namespace {

constexpr double kFiveDegrees = 0.08726646261111111;
constexpr double kRightAngle = 1.570796327;
constexpr double kCornerHigh = 2.9670597287777776;    // 170 degrees
constexpr double kCornerSquare = 1.5882496195222222;  // 91 degrees
constexpr double kDegrees = 57.29577950560105;
constexpr double kNoScore = 512;

}  // namespace

// An index outside the table counts as no neighbours, which also covers the empty table left when
// fewer than two strokes remain.
int CSINLetter::NeighbourCount(int stroke, int end) const {
  if (stroke < 0 || stroke >= static_cast<int>(m_table.size())) return 0;
  return m_table[static_cast<std::size_t>(stroke)].End(end).count;
}

// Folds a direction and its opposite into one value, so that two ends pointing at each other
// compare as equal: 200 degrees becomes 20. The stroke index is not checked and must lie within
// the table.
double CSINLetter::EndOrientation(int stroke, int end) const {
  const SINGLE_NODE_ENTRY& e = m_table[static_cast<std::size_t>(stroke)];
  const double angle = end == 1 ? e.leftAngle : e.rightAngle;
  return angle >= kRouterPi ? angle - kRouterPi : angle;
}

// Row r of the table describes stroke r, so the table holds good only until a stroke is added,
// erased or moved; the merging passes rebuild it after each join. Strokes are scanned in rising
// order, which leaves each block sorted by neighbour index, and InsertNeighbour relies on that.
void CSINLetter::BuildNodeTable(double distance) {
  m_table.clear();
  const int n = static_cast<int>(m_strokes.size());
  if (n < 2) return;
  m_table.resize(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    SINGLE_NODE_ENTRY& entry = m_table[static_cast<std::size_t>(r)];
    const STKLINE rl = GetEndSegment(r, 1);
    const STKLINE rr = GetEndSegment(r, 0);
    if (!StrokeEmpty(r)) {
      for (int s = 0; s < n; ++s) {
        if (s == r || StrokeEmpty(s)) continue;
        const STKLINE sl = GetEndSegment(s, 1);
        const STKLINE sr = GetEndSegment(s, 0);
        struct Pair {
          const STKLINE* mine;
          int myEnd;
          const STKLINE* theirs;
          int theirEnd;
          // Lets equal distances pass as facing, for the first-to-last pair alone. A one-point
          // stroke has from equal to to, so under the strict test it would not count as facing.
          bool orEqual;
        };
        const Pair pairs[4] = {{&rl, 1, &sl, 1, false},
                               {&rl, 1, &sr, 0, true},
                               {&rr, 0, &sl, 1, false},
                               {&rr, 0, &sr, 0, false}};
        for (const Pair& pair : pairs) {
          const STKLINE& R = *pair.mine;
          const STKLINE& S = *pair.theirs;
          const double toStart = Distance(R.to, S.from);
          const double toEnd = Distance(R.to, S.to);
          // The neighbour's end faces this one when it is nearer than the point behind it: with S
          // running from 9 to 4 and R ending at 0, 9 > 4 holds.
          const bool facing = pair.orEqual ? toStart >= toEnd : toStart > toEnd;
          if (!(RaysMeet(R, S) || EndsAligned(R, S, distance) || facing)) continue;
          const double gap = EndGap(r, pair.myEnd, s, pair.theirEnd);
          if (!(gap < distance)) continue;
          SINGLE_NODE_END& block = entry.End(pair.myEnd);
          // A full block drops further neighbours, so count may be lower than the number of ends
          // within reach.
          if (block.count >= SINGLE_NODE_END::kMaxNeighbours) continue;
          block.neighbour[block.count] = s;
          block.neighbourEnd[block.count] = pair.theirEnd;
          block.gap[block.count] = gap;
          ++block.count;
        }
      }
    }
    entry.leftAngle = AngleOf(rl.from, rl.to);
    entry.rightAngle = AngleOf(rr.from, rr.to);
  }
  // Must come last, since it compares rows with each other and needs all of them filled.
  FixOneWayLinks();
}

bool CSINLetter::IsLinkReturned(int i, int code, int b, int e) const {
  const SINGLE_NODE_END& block = m_table[static_cast<std::size_t>(b)].End(e);
  for (int k = 0; k < block.count; ++k)
    if (block.neighbour[k] == i || block.neighbourEnd[k] == code) return true;
  return false;
}

void CSINLetter::InsertNeighbour(int b, int e, int n, int m) {
  SINGLE_NODE_END& block = m_table[static_cast<std::size_t>(b)].End(e);
  // A back-link fills a block to at most four.
  if (block.count >= 4) return;
  // Finds the first place whose neighbour index is not below n, so the order is kept: inserting 5
  // into 2, 5, 7 gives 2, 5, 5, 7.
  int at = 0;
  while (at < block.count && block.neighbour[at] < n) ++at;
  // Runs from the back so that no entry is overwritten before it has been copied.
  for (int k = block.count; k > at; --k) {
    block.neighbour[k] = block.neighbour[k - 1];
    block.neighbourEnd[k] = block.neighbourEnd[k - 1];
    block.gap[k] = block.gap[k - 1];
  }
  block.neighbour[at] = n;
  block.neighbourEnd[at] = m;
  block.gap[at] = EndGap(b, e, n, m);
  ++block.count;
}

void CSINLetter::AddBackLinks(int i, int code, int b, int e) {
  const int before = NeighbourCount(b, e);
  for (int k = 0; k < before; ++k) {
    const SINGLE_NODE_END& block = m_table[static_cast<std::size_t>(b)].End(e);
    if (block.neighbour[k] != i && block.neighbourEnd[k] != code) InsertNeighbour(b, e, i, code);
  }
}

// One end can list another without being listed in return: the facing test of BuildNodeTable
// measures from one side, and a full block drops entries. Rows are handled in rising order, so
// later rows are seen with the links that earlier ones have added.
void CSINLetter::FixOneWayLinks() {
  const int n = static_cast<int>(m_table.size());
  for (int i = 0; i < n; ++i) {
    for (int code : {1, 0}) {
      for (int j = 0; j < NeighbourCount(i, code); ++j) {
        const SINGLE_NODE_END& block = m_table[static_cast<std::size_t>(i)].End(code);
        const int b = block.neighbour[j];
        const int e = block.neighbourEnd[j];
        if (b < 0 || b >= n || IsLinkReturned(i, code, b, e)) continue;
        if (code == 1)
          Trace("BINGO: OneWayTravel! on Left! Seg#%3d - Entry # %4d\n", i, j);
        else
          Trace("BINGO: OneWayTravel! on Right! Seg#%3d - Entry # %4d\n", i, j);
        AddBackLinks(i, code, b, e);
      }
    }
  }
}

// The caller must have built the table for the current strokes. The function choose returns end
// code 1 or 0, or a negative value to pass over the row, and it may name an end only if that end
// has a neighbour, because entry 0 of its block is read unchecked.
void CSINLetter::MergeAcrossChosenEnds(double distance, int skipLast,
                                       const std::function<int(const SINGLE_NODE_ENTRY&)>& choose) {
  if (m_table.size() < 2) return;
  long restarts = 0;
  const long limit = static_cast<long>(m_strokes.size()) + 1;
  // The size is cast before the subtraction: once a single stroke is left the table is empty, and
  // 0 - 1 must end the loop rather than wrap to a huge unsigned number.
  for (int i = 0; i < static_cast<int>(m_table.size()) - skipLast; ++i) {
    const SINGLE_NODE_ENTRY& e = m_table[static_cast<std::size_t>(i)];
    const int end = choose(e);
    if (end < 0) continue;
    const SINGLE_NODE_END& block = e.End(end);
    // Copied out because BuildNodeTable clears the table, after which e and block refer to nothing
    // valid.
    const int partner = block.neighbour[0];
    const int partnerEnd = block.neighbourEnd[0];
    FixJoinLines(i, end, partner, partnerEnd);
    JoinStrokes(i, end, partner, partnerEnd);
    BuildNodeTable(distance);
    if (!Restart(restarts, limit)) return;
    i = -1;
  }
}

void CSINLetter::MergeChainLinks(double distance) {
  // The last entry is never examined; the join goes across the end with
  // the smaller gap (the right end on equal gaps).
  MergeAcrossChosenEnds(distance, 1, [](const SINGLE_NODE_ENTRY& e) {
    if (e.left.count != 1 || e.right.count != 1) return -1;
    return e.right.gap[0] > e.left.gap[0] ? 1 : 0;
  });
}

void CSINLetter::MergeSingleNeighbours(double distance) {
  MergeAcrossChosenEnds(distance, 0, [](const SINGLE_NODE_ENTRY& e) {
    // The left end wins when both ends have a single neighbour, whatever the gaps.
    if (e.left.count == 1) return 1;
    return e.right.count == 1 ? 0 : -1;
  });
}

// Where stroke end i has exactly two neighbours, three ends meet. The two whose orientations
// differ least, and by less than five degrees, become one stroke, and the third end is moved onto
// the line between them.
void CSINLetter::MergeStraightThrough(double distance) {
  if (m_table.size() < 3) return;
  long restarts = 0;
  const long limit = static_cast<long>(m_strokes.size()) + 1;
  for (int i = 0; i < static_cast<int>(m_table.size()); ++i) {
    const SINGLE_NODE_ENTRY& e = m_table[static_cast<std::size_t>(i)];
    int t;
    if (e.left.count == 2)
      t = 1;
    else if (e.right.count == 2)
      t = 0;
    else
      continue;
    const SINGLE_NODE_END& block = e.End(t);
    const int sN = block.neighbour[0];
    const int eN = block.neighbourEnd[0];
    const int sM = block.neighbour[1];
    const int eM = block.neighbourEnd[1];
    // Both neighbours the same stroke: there is no third stroke to meet.
    if (sN == sM) continue;
    const bool leftCase = t == 1;
    struct Pairing {
      int a, ea, c, ec, third, thirdEnd;
    };
    const double ti = EndOrientation(i, t);
    const double tN = EndOrientation(sN, eN);
    const double tM = EndOrientation(sM, eM);
    // The three ways to pair the ends, each with the end left over as third; scores holds the
    // matching differences in the same order.
    const Pairing pairings[3] = {
        {i, t, sN, eN, sM, eM}, {i, t, sM, eM, sN, eN}, {sN, eN, sM, eM, i, t}};
    const double scores[3] = {std::fabs(ti - tN), std::fabs(ti - tM), std::fabs(tN - tM)};
    double best = kNoScore;
    int chosen = -1;
    for (int k = 0; k < 3; ++k) {
      // The two cases break ties differently. With scores 0.02, 0.02 and 0.05 the left case keeps
      // pairing 0, while the right case moves on to pairing 1.
      if (leftCase ? scores[k] < best : scores[k] <= best) {
        best = scores[k];
        chosen = k;
      }
    }
    if (chosen < 0 || !(best < kFiveDegrees)) continue;
    const Pairing& p = pairings[chosen];
    tagSTKPOINT p1;
    tagSTKPOINT p2;
    // Read before FixJoinLines, which may move these ends or add a corner point.
    GetEndPoint(p.a, p.ea, p1);
    GetEndPoint(p.c, p.ec, p2);
    STKLINE third = GetEndSegment(p.third, p.thirdEnd);
    // Half the distance by integer division, as the join has always taken it.
    const int half = static_cast<int>(distance) / 2;
    ExtendSegment(third, half);
    tagSTKPOINT meet;
    if (LineIntersection(third, MakeLine(p1, p2), meet)) {
      third.to = meet;
      // The third stroke has to be written before JoinStrokes, whose erase can shift its index.
      SetEndSegment(p.third, p.thirdEnd, third);
    }
    FixJoinLines(p.a, p.ea, p.c, p.ec);
    JoinStrokes(p.a, p.ea, p.c, p.ec);
    BuildNodeTable(distance);
    Trace(leftCase ? "IPC: Merge Left!\n" : "IPC: Merge Right!\n");
    if (!Restart(restarts, limit)) return;
    i = -1;
  }
}

// Looks for outline edges that cut off a corner and joins the two free stroke ends lying near such
// an edge. Free means that the node table lists no neighbour for the end, so the table must be
// built beforehand.
void CSINLetter::JoinAtCorners() {
  for (int k = 0; k < m_ringCount; ++k) {
    // Indices run from -1 to m_ringCount + 1 here, so RingVertex has to accept values on both
    // sides of the ring's own range.
    const tagSTKPOINT p = RingVertex(k - 1);
    const tagSTKPOINT q = RingVertex(k);
    const tagSTKPOINT r = RingVertex(k + 1);
    const tagSTKPOINT s = RingVertex(k + 2);
    const double a1 = VertexAngle(p, q, r, 0);
    const double a2 = VertexAngle(q, r, s, 0);
    // Both angles must lie from 90 up to 170 degrees, and not both below 91. Angles of 135 and 135
    // pass, as do 90 and 120, but 90 and 90, a plain square end, do not.
    const bool corner = a1 >= kRightAngle && a1 < kCornerHigh && a2 >= kRightAngle &&
                        a2 < kCornerHigh && !(a1 < kCornerSquare && a2 < kCornerSquare);
    if (!corner) continue;
    int found = 0;
    int ends[2][2] = {{-1, 0}, {-1, 0}};
    const STKLINE edge = MakeLine(q, r);
    const int strokes = static_cast<int>(m_strokes.size());
    if (strokes >= 2) {
      for (int st = 0; st < strokes && st < static_cast<int>(m_table.size()); ++st) {
        if (StrokeEmpty(st)) continue;
        for (int end : {1, 0}) {
          if (m_table[static_cast<std::size_t>(st)].End(end).count != 0) continue;
          tagSTKPOINT f;
          GetEndPoint(st, end, f);
          tagSTKPOINT g;
          const double d = PointSegmentFoot(edge, f, g);
          // A distance of -1 means that there is no foot on the edge. The end must lie closer than
          // an eighth of m_halfWidth, so below 5 for a value of 40, and the way to the edge must
          // not cross the outline.
          if (d == -1 || !(d < 0.125 * m_halfWidth) || CrossesOutline(MakeLine(f, g))) continue;
          if (found < 2) {
            ends[found][0] = st;
            ends[found][1] = end;
          }
          // Counts past two although only two ends are stored, so that a third free end near the
          // edge prevents the join.
          ++found;
          Trace(end == 1 ? "       Start : %d = %g  %g\n" : "       End   : %d = %g  %g\n", st,
                m_halfWidth, d);
        }
      }
    }
    // The two free ends of one stroke are not joined to each other.
    if (found == 2 && ends[0][0] != ends[1][0]) {
      FixJoinLines(ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
      JoinStrokes(ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
    }
    Trace("NEON G: %2d[%g] to %2d[%g] found %4d\n", k, a1 * kDegrees, (k + 1) % m_ringCount,
          a2 * kDegrees, found);
  }
}

// Runs the joining passes from the plainest case to the hardest. All limits scale with w: for w =
// 10 the table reaches 60, aligned ends join below 42, and two-point strokes up to 35 long are
// dropped.
void CSINLetter::ResolveJunctions(int w) {
  if (m_strokes.size() < 2) return;
  const double d = 6.0 * w;
  // Points are thinned before short strokes are removed, because a stroke counts as short only
  // with two points or fewer, and thinning can bring a longer one down to that.
  const auto clean = [&] {
    RemoveClosePoints(w);
    RemoveShortStrokes(static_cast<int>(w * 3.5));
  };
  clean();
  JoinAlignedEnds(static_cast<int>(w * 4.2));
  clean();
  // Rebuilt after every clean-up, which can erase strokes and so put the rows out of step with
  // m_strokes.
  BuildNodeTable(d);
  MergeChainLinks(d);
  clean();
  BuildNodeTable(d);
  MergeSingleNeighbours(d);
  clean();
  BuildNodeTable(d);
  MergeStraightThrough(d);
  clean();
  BuildNodeTable(d);
  JoinAtCorners();
  clean();
  BuildNodeTable(d);
  clean();
  // Leaves the table matching the final strokes on return.
  BuildNodeTable(d);
}
