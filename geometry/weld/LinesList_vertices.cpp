// Crossings at shared corners: where two loops pass through the same point
// as corners of both (drawn so, or made so by a crossing that falls on a
// corner), the crossing search sees only lines that share an end and
// leaves them. When the two loops cross there, their continuations are
// exchanged as at any other crossing, so that no loop of the union runs
// through another.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/weld/LinesList.h"

namespace {

struct Direction {
  std::int64_t x, y;
};

Direction Towards(const LPOINT& from, std::int32_t x, std::int32_t y) {
  return {static_cast<std::int64_t>(x) - from.x, static_cast<std::int64_t>(y) - from.y};
}

__int128 Cross(const Direction& a, const Direction& b) {
  return static_cast<__int128>(a.x) * b.y - static_cast<__int128>(a.y) * b.x;
}

// The half turn a direction lies in: 0 for angles 0 (included) to 180, 1
// for 180 (included) to 360.
int Half(const Direction& d) { return d.y < 0 || (d.y == 0 && d.x < 0) ? 1 : 0; }

// Counter-clockwise angle order from the positive x axis, exactly.
bool AngleBefore(const Direction& a, const Direction& b) {
  int ha = Half(a), hb = Half(b);
  if (ha != hb) return ha < hb;
  return Cross(a, b) > 0;
}

bool SameDirection(const Direction& a, const Direction& b) {
  return Cross(a, b) == 0 && Half(a) == Half(b);
}

// Whether c lies strictly inside the counter-clockwise turn from a to b
// (the directions distinct).
bool Between(const Direction& a, const Direction& b, const Direction& c) {
  bool ab = AngleBefore(a, b), ac = AngleBefore(a, c), cb = AngleBefore(c, b);
  // Without wrapping past the x axis, c lies between when it comes after a
  // and before b; with wrapping (b before a), when it comes after a or
  // before b.
  return ab ? (ac && cb) : (ac || cb);
}

std::uint64_t Hash(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  return k;
}

}  // namespace

void CLinesList::SortContactPoints() {
  std::vector<std::uint64_t>& points = contactPoints_;
  // The search notes a point at every meeting, most of them several times:
  // the repeats are dropped first, by an open-addressed table of the points
  // kept so far (compacted in place), and only the distinct points sorted.
  if (points.size() >= 256) {
    std::size_t slots = 16;
    while (slots < 2 * points.size()) slots *= 2;
    cornerSlots_.assign(slots, -1);
    const std::size_t mask = slots - 1;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const std::uint64_t key = points[k];
      for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
        std::int32_t& slot = cornerSlots_[s];
        if (slot < 0) {
          slot = static_cast<std::int32_t>(kept);
          points[kept++] = key;
          break;
        }
        if (points[static_cast<std::size_t>(slot)] == key) break;
      }
    }
    points.resize(kept);
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

int CLinesList::ResolveCornerCrossings(const std::vector<std::uint64_t>* points) {
  const int n = GetCount();
  if (n < 4) return 0;
  cornerShared_.clear();
  if (points) {
    // The lines that end at one of the points, by an open-addressed table
    // of the points: most lines end elsewhere and cost one probe.
    if (points->empty()) return 0;
    std::size_t slots = 16;
    while (slots < 2 * points->size()) slots *= 2;
    cornerSlots_.assign(slots, -1);
    const std::size_t mask = slots - 1;
    // Beside the table, a filter of eight bits a slot, set by other bits of
    // the points' hashes: most lines, ending elsewhere, are passed over on
    // one bit, without a probe of the table.
    const std::size_t filterMask = 8 * slots - 1;
    cornerFilter_.assign(slots / 8, 0);
    auto filterBit = [filterMask](std::uint64_t h) { return (h >> 32) & filterMask; };
    for (std::size_t k = 0; k < points->size(); ++k) {
      const std::uint64_t key = (*points)[k];
      const std::uint64_t h = Hash(key);
      cornerFilter_[filterBit(h) / 64] |= std::uint64_t{1} << (filterBit(h) % 64);
      for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        std::int32_t& slot = cornerSlots_[s];
        if (slot < 0) {
          slot = static_cast<std::int32_t>(k);
          break;
        }
        if ((*points)[static_cast<std::size_t>(slot)] == key) break;
      }
    }
    for (int i = 0; i < n; ++i) {
      const CLineRec& l = Line(i);
      if (l.IsZeroLength()) continue;
      const std::uint64_t key = PointKey(l.End());
      const std::uint64_t h = Hash(key);
      if (!(cornerFilter_[filterBit(h) / 64] >> (filterBit(h) % 64) & 1)) continue;
      for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const std::int32_t slot = cornerSlots_[s];
        if (slot < 0) break;
        if ((*points)[static_cast<std::size_t>(slot)] == key) {
          cornerShared_.push_back({slot, i});
          break;
        }
      }
    }
  } else {
    // The lines that end where another line ends, found by filing every
    // line's end point in an open-addressed table.
    std::size_t slots = 16;
    while (slots < 2 * static_cast<std::size_t>(n)) slots *= 2;
    cornerSlots_.assign(slots, -1);
    const std::size_t mask = slots - 1;
    for (int i = 0; i < n; ++i) {
      const CLineRec& l = Line(i);
      if (l.IsZeroLength()) continue;
      const std::uint64_t key = PointKey(l.End());
      for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
        std::int32_t& slot = cornerSlots_[s];
        if (slot < 0) {
          slot = i;
          break;
        }
        const CLineRec& o = Line(slot);
        if (o.x2 == l.x2 && o.y2 == l.y2) {
          // The first line filed at the point stands for the group.
          cornerShared_.push_back({slot, slot});
          cornerShared_.push_back({slot, i});
          break;
        }
      }
    }
  }
  if (cornerShared_.empty()) return 0;
  if (points) {
    // Each line was filed once, in ascending order: a stable count by
    // group gives the order of group and line.
    std::vector<std::int32_t>& start = cornerSlots_;
    start.assign(points->size() + 1, 0);
    for (const CornerLine& c : cornerShared_) ++start[static_cast<std::size_t>(c.group) + 1];
    for (std::size_t g = 0; g < points->size(); ++g) start[g + 1] += start[g];
    cornerSorted_.resize(cornerShared_.size());
    for (const CornerLine& c : cornerShared_) {
      cornerSorted_[static_cast<std::size_t>(start[static_cast<std::size_t>(c.group)]++)] = c;
    }
    cornerShared_.swap(cornerSorted_);
  } else {
    std::sort(cornerShared_.begin(), cornerShared_.end(),
              [](const CornerLine& a, const CornerLine& b) {
                return a.group != b.group ? a.group < b.group : a.line < b.line;
              });
  }
  cornerShared_.erase(std::unique(cornerShared_.begin(), cornerShared_.end(),
                                  [](const CornerLine& a, const CornerLine& b) {
                                    return a.group == b.group && a.line == b.line;
                                  }),
                      cornerShared_.end());

  // A corner: the line that comes in, the last line before the one that
  // goes out (the one that comes in, or a zero-length line after it) and
  // the one that goes out.
  struct Corner {
    int in, tail, out;
    Direction back, ahead;  // from the point along the line in, and the line out
  };
  std::vector<Corner> corners;
  // The line before l in its loop, past lines of zero length; -1 when the
  // links end or lead round.
  auto before = [&](int l) {
    int b = Line(l).prev;
    for (int steps = 0; IsValid(b) && b != l && Line(b).IsZeroLength() && steps < n; ++steps) {
      b = Line(b).prev;
    }
    return IsValid(b) && b != l ? b : -1;
  };
  // Whether the loops of the two corners cross at the point. Loops that
  // arrive along one and the same line (two loops sharing a stretch of a
  // unit or two, left so by crossings truncated onto one grid point) are
  // judged around that stretch as if it were a point: the lines that leave
  // its far end, ordered counter-clockwise from the stretch, against the
  // lines that leave its near end, ordered the same way from it. Lines
  // along each other otherwise leave no side to tell.
  auto crossAtCorner = [&](const Corner& A, const Corner& B) {
    if (SameDirection(A.back, A.ahead) || SameDirection(B.back, B.ahead) ||
        SameDirection(A.back, B.ahead) || SameDirection(A.ahead, B.back) ||
        SameDirection(A.ahead, B.ahead)) {
      return false;
    }
    if (!SameDirection(A.back, B.back)) {
      return Between(A.back, A.ahead, B.back) != Between(A.back, A.ahead, B.ahead);
    }
    int ia = A.in, ib = B.in;
    for (int steps = 0; steps < 16; ++steps) {
      const CLineRec& la = Line(ia);
      const CLineRec& lb = Line(ib);
      if (ia == ib || !(la.Start() == lb.Start()) || !(la.End() == lb.End())) return false;
      const int pa = before(ia), pb = before(ib);
      if (pa < 0 || pb < 0 || pa == pb) return false;
      const LPOINT q = la.Start();
      const CLineRec& ra = Line(pa);
      const CLineRec& rb = Line(pb);
      if (!(ra.End() == q) || !(rb.End() == q)) return false;
      const Direction backA = Towards(q, ra.x1, ra.y1), backB = Towards(q, rb.x1, rb.y1);
      const Direction along = Towards(q, la.x2, la.y2);
      if (SameDirection(backA, backB)) {
        ia = pa;
        ib = pb;
        continue;
      }
      if (SameDirection(backA, along) || SameDirection(backB, along)) return false;
      const bool aFirstFar = Between(A.back, B.ahead, A.ahead);
      const bool aFirstNear = Between(along, backB, backA);
      return aFirstFar == aFirstNear;
    }
    return false;
  };
  int swaps = 0;
  for (std::size_t g = 0; g < cornerShared_.size();) {
    std::size_t end = g;
    while (end < cornerShared_.size() && cornerShared_[end].group == cornerShared_[g].group) ++end;
    corners.clear();
    const LPOINT p = Line(cornerShared_[g].line).End();
    for (std::size_t k = g; k < end; ++k) {
      const int in = cornerShared_[k].line;
      int tail = in;
      int out = Line(in).next;
      for (int steps = 0; IsValid(out) && out != in && Line(out).IsZeroLength() && steps < n;
           ++steps) {
        tail = out;
        out = Line(out).next;
      }
      // Only lines on circles of mutual links are exchanged.
      if (!IsValid(out) || out == in || Line(out).IsZeroLength() || !(Line(out).Start() == p) ||
          Line(out).prev != tail) {
        continue;
      }
      const CLineRec& li = Line(in);
      const CLineRec& lo = Line(out);
      corners.push_back({in, tail, out, Towards(p, li.x1, li.y1), Towards(p, lo.x2, lo.y2)});
    }
    g = end;
    // Every pair whose lines alternate around the point crosses there;
    // exchanging their continuations leaves both pairs side by side. Each
    // exchange shortens the total of the chords between the four
    // directions on a circle, so the exchanges end.
    for (int round = 0, changed = 1; changed && round < 64; ++round) {
      changed = 0;
      for (std::size_t a = 0; a < corners.size(); ++a) {
        for (std::size_t b = a + 1; b < corners.size(); ++b) {
          Corner& A = corners[a];
          Corner& B = corners[b];
          if (!crossAtCorner(A, B)) continue;
          Line(A.tail).next = B.out;
          Line(B.out).prev = A.tail;
          Line(B.tail).next = A.out;
          Line(A.out).prev = B.tail;
          Line(A.out).flags |= LR_SPLITSTART | LR_SPLIT;
          Line(B.out).flags |= LR_SPLITSTART | LR_SPLIT;
          std::swap(A.out, B.out);
          std::swap(A.ahead, B.ahead);
          ++swaps;
          changed = 1;
        }
      }
    }
  }
  if (swaps > 0) SettleLoopStarts();
  return swaps;
}

void CLinesList::SettleLoopStarts() {
  // Every circle keeps the first loop start met on it from its line of
  // the lowest index, or begins at that line when it has none.
  const int n = GetCount();
  std::vector<char> done(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    if (done[static_cast<std::size_t>(i)]) continue;
    bool started = false;
    int j = i;
    for (int steps = 0; steps < n && !done[static_cast<std::size_t>(j)]; ++steps) {
      done[static_cast<std::size_t>(j)] = 1;
      CLineRec& l = Line(j);
      if (l.flags & LR_LOOPSTART) {
        if (started) l.flags &= ~LR_LOOPSTART;
        started = true;
      }
      j = l.next;
    }
    if (!started) Line(i).flags |= LR_LOOPSTART;
  }
  walkStart_ = 0;
}
