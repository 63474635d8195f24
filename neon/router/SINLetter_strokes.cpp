// The router's strokes: the live nodes thinned and chained into polylines,
// the stroke accessors, and the clean-up passes run between the joining
// stages (splits at turns and at outline crossings, short strokes and
// crowded points removed, ends trimmed back from other strokes).
#include <cmath>

#include "geometry/curves/Angles.h"
#include "neon/router/RouterMath.h"
#include "neon/router/SINLetter.h"

using sin_router::MakePoint;

namespace {

constexpr BYTE kStart = 0x01;
constexpr BYTE kPolygon = 0x80;

}  // namespace

// ---- Accessors.

bool CSINLetter::GetEndPoint(int stroke, int end, tagSTKPOINT& out) const {
  // An empty stroke yields (0, 0) and false. Callers that ignore the result must rule out empty
  // strokes themselves, or they will measure from the origin.
  if (StrokeEmpty(stroke)) {
    out = tagSTKPOINT();
    out.x = out.y = 0;
    return false;
  }
  const CStroke& s = m_strokes[static_cast<std::size_t>(stroke)];
  return end == 1 ? s.GetFirst(out) : s.GetLast(out);
}

// Both end segments point outwards, so to is the stroke's end point and from the point behind it.
// Extending or trimming code can therefore treat the two ends alike. An empty stroke gives a
// default STKLINE.
STKLINE CSINLetter::GetEndSegment(int stroke, int end) const {
  if (StrokeEmpty(stroke)) return STKLINE();
  const int count = m_strokes[static_cast<std::size_t>(stroke)].Count();
  // The left end segment runs backwards, from point 1 to point 0.
  return end == 1 && count > 1 ? PointPair(stroke, 1, 0) : PointPair(stroke, count - 2, count - 1);
}

STKLINE CSINLetter::GetSegment(int stroke, int index) const {
  if (StrokeEmpty(stroke)) return STKLINE();
  return PointPair(stroke, index, index + 1);
}

// The stroke must exist and hold a point. A one-point stroke gives a zero-length line marked
// single, whatever indices are passed, which is why GetEndSegment may ask for count - 2 = -1.
STKLINE CSINLetter::PointPair(int stroke, int from, int to) const {
  const CStroke& s = m_strokes[static_cast<std::size_t>(stroke)];
  STKLINE line;
  line.valid = 1;
  if (s.Count() == 1) {
    s.GetFirst(line.from);
    line.to = line.from;
    line.single = 1;
    return line;
  }
  s.GetAt(from, line.from);
  s.GetAt(to, line.to);
  return line;
}

// The counterpart of GetEndSegment, with the same outward direction. It writes the end point and
// the one behind it, so a caller that means to move just the end must leave from as it was read.
void CSINLetter::SetEndSegment(int stroke, int end, const STKLINE& segment) {
  if (StrokeEmpty(stroke)) return;
  CStroke& s = m_strokes[static_cast<std::size_t>(stroke)];
  const auto put = [&](int index, const tagSTKPOINT& p) {
    // The stored point is read first so that its flag survives; only x and y are replaced.
    tagSTKPOINT q;
    if (!s.GetAt(index, q)) return;
    q.x = p.x;
    q.y = p.y;
    s.SetAt(index, q);
  };
  if (s.Count() == 1) {
    put(0, segment.to);
  } else if (end == 1) {
    put(1, segment.from);
    put(0, segment.to);
  } else {
    put(s.Count() - 2, segment.from);
    put(s.Count() - 1, segment.to);
  }
}

// Ignores the result of GetEndPoint, so an empty stroke would be measured as if it lay at (0, 0).
double CSINLetter::EndGap(int a, int ea, int c, int ec) const {
  tagSTKPOINT pa;
  tagSTKPOINT pc;
  GetEndPoint(a, ea, pa);
  GetEndPoint(c, ec, pc);
  return Distance(pa, pc);
}

// The given point becomes the last of the first part and the next one opens the second, so the
// segment between them disappears. Splitting five points at 2 gives points 0 to 2 and 3 to 4. The
// new stroke lands at stroke + 1 and pushes later ones up by one.
void CSINLetter::SplitStroke(int stroke, int point) {
  if (stroke < 0 || stroke >= static_cast<int>(m_strokes.size())) return;
  // Copied before KeepRange cuts the original, since the second part needs the points that are
  // dropped there.
  CStroke copy = m_strokes[static_cast<std::size_t>(stroke)];
  const int count = copy.Count();
  m_strokes[static_cast<std::size_t>(stroke)].KeepRange(0, point);
  copy.KeepRange(point + 1, count - 1);
  m_strokes.insert(m_strokes.begin() + stroke + 1, std::move(copy));
}

int CSINLetter::RemoveEmptyStrokes() {
  int removed = 0;
  // The index moves on only when nothing was erased, because an erase brings the next stroke to
  // the same index.
  for (std::size_t i = 0; i < m_strokes.size();) {
    if (m_strokes[i].Count() == 0) {
      m_strokes.erase(m_strokes.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

// ---- Building.

namespace {

enum class Relation { kNone, kBeside, kBefore, kAfter };

// Where the node stands to the segment from s0 to s1: beside it (within
// the side limit of its line, projecting onto it), before its start or
// after its end (within the reach along it), or in no relation.
Relation ClassifyAgainstSegment(const tagSTKPOINT& p, const tagSTKPOINT& s0, const tagSTKPOINT& s1,
                                double side, double reach) {
  const double dx = static_cast<double>(s1.x) - s0.x;
  const double dy = static_cast<double>(s1.y) - s0.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A segment between two equal points has no direction, and the divisions by length would fail.
  if (length == 0) return Relation::kNone;
  const double px = static_cast<double>(p.x) - s0.x;
  const double py = static_cast<double>(p.y) - s0.y;
  // The value t is the position along the segment as a fraction, and d the distance from its line.
  // For a segment from (0, 0) to (10, 0) and a node at (13, 2), t is 1.3 and d is 2; with side 3
  // and reach 6 the node lies 3 past the end and is kAfter.
  const double t = (px * dx + py * dy) / (length * length);
  const double d = std::fabs(dx * py - dy * px) / length;
  if (d > side) return Relation::kNone;
  if (t >= 0 && t <= 1) return Relation::kBeside;
  if (t < 0 && -t * length <= reach) return Relation::kBefore;
  if (t > 1 && (t - 1) * length <= reach) return Relation::kAfter;
  return Relation::kNone;
}

}  // namespace

// Returns the index at which p would be inserted, with 0 for the front and count for the back, or
// -1 if it fits nowhere.
int CSINLetter::FindStrokeInsertPos(const tagSTKPOINT& p, const CStroke& stroke, int a) const {
  const int count = stroke.Count();
  if (count < 2) return -1;
  const std::vector<tagSTKPOINT>& pts = stroke.Points();
  int place = -1;
  for (int i = 0; i + 1 < count; ++i) {
    switch (ClassifyAgainstSegment(p, pts[static_cast<std::size_t>(i)],
                                   pts[static_cast<std::size_t>(i + 1)], 1.5 * a, 3.0 * a)) {
      case Relation::kBeside:
        // Overrides any earlier place, so of several segments beside the node the last one wins,
        // and a place beside a segment beats one at either end of the stroke.
        place = i + 1;
        break;
      case Relation::kBefore:
        // Lying before or after a segment matters at the stroke's two outer ends; at an inner
        // point the neighbouring segment decides.
        if (i == 0 && place < 0) place = 0;
        break;
      case Relation::kAfter:
        if (i == count - 2 && place < 0) place = count;
        break;
      case Relation::kNone:
        break;
    }
  }
  return place;
}

// Turns the inside nodes into strokes appended to m_strokes. A nonzero m_used entry marks a node
// as spent, whether it was thinned out, tried as a seed or placed in a stroke, and each node is
// spent at most once, which is what ends the loops.
void CSINLetter::BuildStrokes(int a) {
  const auto live = [&](int i) { return m_used[static_cast<std::size_t>(i)] == 0; };
  const auto node = [&](int i) -> const tagSTKPOINT& {
    return m_inside[static_cast<std::size_t>(i)];
  };
  // Thinning: nodes crowding a centre go.
  const double crowd = 0.15 * a;
  // The result depends on node order: a node that survives clears those around it, and a cleared
  // node no longer clears others. With a = 20, nodes closer than 3 to a centre go.
  for (int c = 0; c < m_insideCount; ++c) {
    if (!live(c)) continue;
    for (m_scan = 0; m_scan < m_insideCount; ++m_scan)
      if (m_scan != c && live(m_scan) && Distance(node(c), node(m_scan)) < crowd)
        m_used[static_cast<std::size_t>(m_scan)] = 1;
  }
  // Chaining: each seed with its nearest partner starts a stroke that takes
  // every node it can place, one at a time.
  const double r = static_cast<int>(a * 9.3);
  int first = 0;
  for (;;) {
    while (first < m_insideCount && !live(first)) ++first;
    if (first >= m_insideCount) break;
    const int seed = first;
    m_used[static_cast<std::size_t>(seed)] = 1;
    int partner = -1;
    double nearest = r;
    for (m_scan = 0; m_scan < m_insideCount; ++m_scan) {
      if (!live(m_scan)) continue;
      const double d = Distance(node(seed), node(m_scan));
      if (d < nearest) {
        nearest = d;
        partner = m_scan;
      }
    }
    // A seed without a partner is already marked as used, so it is dropped without a stroke and
    // the search moves on to the next live node.
    if (partner < 0) continue;
    m_used[static_cast<std::size_t>(partner)] = 1;
    CStroke stroke;
    tagSTKPOINT p = node(seed);
    p.flag = kStrokeLineFlag;
    stroke.Add(p);
    p = node(partner);
    p.flag = kStrokeLineFlag;
    stroke.Add(p);
    m_strokes.push_back(std::move(stroke));
    // The reference stays valid because nothing is added to m_strokes until this stroke has
    // stopped growing.
    CStroke& grown = m_strokes.back();
    // A node that found no place keeps none until a segment next to a new
    // point, or a new end segment, gives it a relation: only those are
    // tested again, so the scan takes the same node as a full one would.
    std::vector<BYTE> noPlace(static_cast<std::size_t>(m_insideCount), 0);
    // After each placement the scan begins again at node 0, so the lowest-numbered node that fits
    // goes in next. The stroke is finished when a full scan places nothing.
    for (bool placed = true; placed;) {
      placed = false;
      for (m_scan = 0; m_scan < m_insideCount; ++m_scan) {
        if (!live(m_scan) || noPlace[static_cast<std::size_t>(m_scan)]) continue;
        const int at = FindStrokeInsertPos(node(m_scan), grown, a);
        if (at < 0) {
          noPlace[static_cast<std::size_t>(m_scan)] = 1;
          continue;
        }
        tagSTKPOINT q = node(m_scan);
        q.flag = kStrokeLineFlag;
        grown.InsertAt(at, q);
        m_used[static_cast<std::size_t>(m_scan)] = 1;
        placed = true;
        const int count = grown.Count();
        const int index = at >= count ? count - 1 : at;
        const std::vector<tagSTKPOINT>& pts = grown.Points();
        for (int n = 0; n < m_insideCount; ++n) {
          if (!noPlace[static_cast<std::size_t>(n)] || !live(n)) continue;
          // Only the segments on either side of the new point are new: index - 1 ends there and
          // index starts there. At the ends of the stroke one of them does not exist.
          for (int i = index - 1; i <= index; ++i) {
            if (i < 0 || i + 1 >= count) continue;
            const Relation r =
                ClassifyAgainstSegment(node(n), pts[static_cast<std::size_t>(i)],
                                       pts[static_cast<std::size_t>(i + 1)], 1.5 * a, 3.0 * a);
            // The same cases in which FindStrokeInsertPos finds a place, so the two must be
            // changed together.
            if (r == Relation::kBeside || (r == Relation::kBefore && i == 0) ||
                (r == Relation::kAfter && i == count - 2)) {
              noPlace[static_cast<std::size_t>(n)] = 0;
              break;
            }
          }
        }
        break;
      }
    }
  }
}

// ---- Clean-up.

void CSINLetter::SplitAtTurns(double angle) {
  for (std::size_t s = 0; s < m_strokes.size(); ++s) {
    const CStroke& stroke = m_strokes[s];
    const int count = stroke.Count();
    if (count < 3) continue;
    const std::vector<tagSTKPOINT>& pts = stroke.Points();
    for (int b = 1; b <= count - 2; ++b) {
      const double turn = std::fabs(AngleDifference(
          AngleOf(pts[static_cast<std::size_t>(b)], pts[static_cast<std::size_t>(b + 1)]),
          AngleOf(pts[static_cast<std::size_t>(b - 1)], pts[static_cast<std::size_t>(b)])));
      if (turn >= angle) {
        SplitStroke(static_cast<int>(s), b);
        // Has to leave the loop here: the insert in SplitStroke may move the vector's contents,
        // and stroke and pts would then be invalid.
        break;
      }
    }
  }
}

// Removes one-point strokes and two-point strokes no longer than length; a stroke with three or
// more points stays however short it is. One stroke goes per round, and the loop needs at least
// two, so the last one is kept even if it is short.
void CSINLetter::RemoveShortStrokes(int length) {
  long restarts = 0;
  const long limit = static_cast<long>(m_strokes.size()) + 1;
  while (m_strokes.size() >= 2) {
    bool emptied = false;
    for (CStroke& s : m_strokes) {
      const int count = s.Count();
      tagSTKPOINT a;
      tagSTKPOINT b;
      if (count == 1 ||
          (count == 2 && s.GetAt(0, a) && s.GetAt(1, b) && Distance(a, b) <= length)) {
        s.RemoveAll();
        emptied = true;
        break;
      }
    }
    if (!emptied) break;
    RemoveEmptyStrokes();
    if (!Restart(restarts, limit)) break;
  }
}

// Drops inner points within a quarter of distance of a neighbour, so 2.5 for a distance of 10. The
// first and last points stay where they are, and strokes of two points or fewer are not touched.
void CSINLetter::RemoveClosePoints(int distance) {
  const double q = distance / 4.0;
  for (CStroke& s : m_strokes) {
    if (s.Count() < 3) continue;
    int j = 1;
    for (;;) {
      if (s.Count() < 3) break;
      tagSTKPOINT prev;
      tagSTKPOINT here;
      tagSTKPOINT next;
      s.GetAt(j - 1, prev);
      s.GetAt(j, here);
      s.GetAt(j + 1, next);
      if (Distance(here, prev) <= q || Distance(here, next) <= q) {
        s.RemoveAt(j);
        j = 1;
      }
      ++j;
      if (j >= s.Count() - 2) break;
    }
  }
}

// True when the segment crosses the outline an even number of times, and at least twice: it leaves
// the shape and comes back, or passes right through it. One crossing gives false, as it does for a
// segment with one end inside and one outside.
bool CSINLetter::CrossesOutline(const STKLINE& segment) const {
  const BYTE* f = m_outlineFlags;
  const int n = m_outlineCount;
  int crossings = 0;
  int i = m_groupStart;
  if (i < 0 || i >= n) return false;
  tagSTKPOINT loopStart = MakePoint(m_outline[i].x, m_outline[i].y);
  while (i < n) {
    // A flag byte equal to kPolygon alone ends the walk, while kPolygon together with other bits
    // marks the last element of a group. The order of the tests matters, since the second would
    // also match the first case.
    if (f[i] == kPolygon) break;
    if (f[i] & kStart) loopStart = MakePoint(m_outline[i].x, m_outline[i].y);
    if (f[i] & kPolygon) {
      // A group's closing element: the edge after it leads into the next
      // group and is stepped over.
      ++i;
      if (i >= n || f[i] == kPolygon) break;
      if (f[i] & kStart) loopStart = MakePoint(m_outline[i].x, m_outline[i].y);
    }
    const tagSTKPOINT from = MakePoint(m_outline[i].x, m_outline[i].y);
    // The last element has no successor, so its edge runs back to the most recent start point.
    const tagSTKPOINT to =
        i + 1 < n ? MakePoint(m_outline[i + 1].x, m_outline[i + 1].y) : loopStart;
    tagSTKPOINT at;
    if (SegmentsIntersect(segment, MakeLine(from, to), at)) ++crossings;
    ++i;
  }
  return crossings != 0 && crossings % 2 == 0;
}

// Returns the index of the first segment that crosses the outline, or -1. A one-point stroke has
// no segment and gives -1.
int CSINLetter::FindOutlineCrossing(int stroke) const {
  if (m_insideCount <= 1 || StrokeEmpty(stroke)) return -1;
  const int count = m_strokes[static_cast<std::size_t>(stroke)].Count();
  for (int i = 0; i + 1 < count; ++i)
    if (CrossesOutline(GetSegment(stroke, i))) return i;
  return -1;
}

void CSINLetter::SplitStrokesAtOutline() {
  long restarts = 0;
  // Each split removes the offending segment for good, so there can be no more splits than there
  // are points.
  const long limit = PointTotal() + 1;
  for (std::size_t s = 0; s < m_strokes.size(); ++s) {
    const int i = FindOutlineCrossing(static_cast<int>(s));
    if (i < 0) continue;
    SplitStroke(static_cast<int>(s), i);
    if (!Restart(restarts, limit)) return;
    // The increment wraps the unsigned value back to 0, and the scan starts over with the new
    // stroke list.
    s = static_cast<std::size_t>(-1);
  }
}

// Pulls stroke ends back until they keep an eighth of diameter from the segments they are tested
// against. Strokes that lose all their points stay in m_strokes as empty ones, so the indices q
// and j hold throughout.
void CSINLetter::TrimStrokeEnds(int diameter) {
  const double f = diameter / 8.0;
  const int strokes = static_cast<int>(m_strokes.size());
  long restarts = 0;
  const long limit = PointTotal() * 4 + 16;
  for (int q = 0; q < strokes; ++q) {
    for (int j = 0; j < strokes; ++j) {
      for (int r = 0;; ++r) {
        if (StrokeEmpty(j)) break;
        const int segments = m_strokes[static_cast<std::size_t>(j)].Count() == 1
                                 ? 1
                                 : m_strokes[static_cast<std::size_t>(j)].Count() - 1;
        if (r >= segments) break;
        for (int end : {1, 0}) {
          CStroke& stroke = m_strokes[static_cast<std::size_t>(q)];
          // Repeats only after a point was removed for being too close; every other path leaves
          // after one pass.
          for (;;) {
            if (stroke.Count() == 0 || StrokeEmpty(j)) break;
            const STKLINE other = GetSegment(j, r);
            STKLINE line = GetEndSegment(q, end);
            tagSTKPOINT at;
            // An end that crosses the segment loses its last point before the distance is
            // measured, and the line is read again for the new end.
            if (SegmentsIntersect(line, other, at)) {
              if (end == 1)
                stroke.RemoveFirst();
              else
                stroke.RemoveLast();
              if (stroke.Count() == 0) break;
              line = GetEndSegment(q, end);
            }
            const double d = PointSegmentDistance(other, line.to);
            if (d != -1 && f > d) {
              // The missing distance. For diameter 40, f is 5; an end at distance 2 must go back
              // by 3. A last segment of length 10 is shortened by 3, while one of length 2 cannot
              // give that much and loses its point.
              const double g = f - d;
              if (Distance(line.from, line.to) < g) {
                if (end == 1)
                  stroke.RemoveFirst();
                else
                  stroke.RemoveLast();
                if (!Restart(restarts, limit)) return;
                // When q and j are the same stroke, the removal has shortened j too, so r may no
                // longer name a segment.
                if (StrokeEmpty(j) ||
                    r >= (m_strokes[static_cast<std::size_t>(j)].Count() == 1
                              ? 1
                              : m_strokes[static_cast<std::size_t>(j)].Count() - 1))
                  break;
                continue;  // the same segment again
              }
              ExtendSegment(line, -g);
              SetEndSegment(q, end, line);
            }
            break;
          }
        }
      }
    }
  }
}

// Where two ends lie within 2.1 times distance of each other, both lose their end point, and the
// scan begins again until no such pair is left. Strokes emptied on the way stay in place, so the
// indices hold.
void CSINLetter::TrimTouchingEnds(double distance) {
  const double r = 2.1 * distance;
  const int n = static_cast<int>(m_strokes.size());
  long restarts = 0;
  // Every hit removes at least one point, so the number of points bounds the number of restarts.
  const long limit = PointTotal() + 1;
  const auto near = [&](const tagSTKPOINT* p, const tagSTKPOINT* q) {
    return p && q && Distance(*p, *q) <= r;
  };
  for (bool again = true; again;) {
    again = false;
    for (int a = 0; a < n && !again; ++a) {
      for (int b = 0; b < n && !again; ++b) {
        CStroke& sa = m_strokes[static_cast<std::size_t>(a)];
        CStroke& sb = m_strokes[static_cast<std::size_t>(b)];
        if (sa.Count() == 0 || sb.Count() == 0) continue;
        // First against first and last against last need two different strokes, because an end is
        // at distance 0 from itself. The mixed tests below also allow a == b, which opens a stroke
        // whose own ends meet.
        if (a != b && near(sa.First(), sb.First())) {
          sa.RemoveFirst();
          sb.RemoveFirst();
          again = true;
        } else if (a != b && near(sa.Last(), sb.Last())) {
          sa.RemoveLast();
          sb.RemoveLast();
          again = true;
        } else if (near(sa.First(), sb.Last())) {
          sa.RemoveFirst();
          sb.RemoveLast();
          again = true;
        } else if (near(sa.Last(), sb.First())) {
          sa.RemoveLast();
          sb.RemoveFirst();
          again = true;
        }
      }
    }
    if (again && !Restart(restarts, limit)) return;
  }
}
