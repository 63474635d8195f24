// Crossings the sweep leaves near its split points. A crossing point is
// truncated to the grid, so the parts of a split line deviate from it by up
// to a grid step near the point; the parts of the earlier of the two lines
// are tested only against lines arriving later, and where two crossings
// fall a few steps from each other, their parts can come to cross one
// another unseen (two lines starting a unit apart, crossing a unit further
// on). The loop classification then takes loops that cross for loops that
// do not, and keeps or drops the wrong ones. Such crossings are looked for
// among the lines at split points that lie within a few steps of other
// split points, and resolved as the sweep resolves any other; short parts
// lying along each other there, an end of one inside the other, are split
// at that end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "geometry/weld/LinesList.h"

namespace {

// Split points this many grid steps apart or fewer (in x and in y) count as
// near one another.
constexpr std::int64_t kNearSteps = 5;

int Orientation(const LPOINT& a, const LPOINT& b, std::int32_t x, std::int32_t y) {
  const __int128 v = static_cast<__int128>(static_cast<std::int64_t>(b.x) - a.x) *
                         (static_cast<std::int64_t>(y) - a.y) -
                     static_cast<__int128>(static_cast<std::int64_t>(b.y) - a.y) *
                         (static_cast<std::int64_t>(x) - a.x);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Whether the two lines cross inside both, each strictly.
bool CrossInside(const CLineRec& a, const CLineRec& b) {
  const LPOINT as = a.Start(), ae = a.End(), bs = b.Start(), be = b.End();
  return Orientation(as, ae, b.x1, b.y1) * Orientation(as, ae, b.x2, b.y2) < 0 &&
         Orientation(bs, be, a.x1, a.y1) * Orientation(bs, be, a.x2, a.y2) < 0;
}

// Whether the point lies on the line, strictly between its ends.
bool Inside(const CLineRec& l, const LPOINT& p) {
  return !(p == l.Start()) && !(p == l.End()) && p.x >= l.MinX() && p.x <= l.MaxX() &&
         p.y >= l.MinY() && p.y <= l.MaxY() && l.Side(p.x, p.y) == 0;
}

// The larger of a line's extents in x and y.
std::int64_t Span(const CLineRec& l) {
  return std::max(static_cast<std::int64_t>(l.MaxX()) - l.MinX(),
                  static_cast<std::int64_t>(l.MaxY()) - l.MinY());
}

}  // namespace

int CLinesList::ResolveNearSplits() {
  std::vector<SplitNote>& notes = inexactSplits_;
  if (notes.size() < 2) return 0;
  std::sort(notes.begin(), notes.end(), [](const SplitNote& p, const SplitNote& q) {
    return p.at.x != q.at.x ? p.at.x < q.at.x : p.at.y < q.at.y;
  });
  // The split points that have another, distinct one near them.
  std::vector<char> marked(notes.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const LPOINT& p = notes[i].at;
    for (std::size_t j = i + 1;
         j < notes.size() && static_cast<std::int64_t>(notes[j].at.x) - p.x <= kNearSteps; ++j) {
      const LPOINT& q = notes[j].at;
      if (!(q == p) && std::abs(static_cast<std::int64_t>(q.y) - p.y) <= kNearSteps) {
        marked[i] = marked[j] = 1;
        any = true;
      }
    }
  }
  if (!any) return 0;
  // The lines at those points: the two that end there (the first parts of
  // the lines split there, which keep that end however often they are
  // split again) and the two that go on from there; and so for the points
  // where the search below splits lines.
  std::vector<std::int32_t> lines, ending;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (marked[i]) {
      ending.push_back(notes[i].a);
      ending.push_back(notes[i].b);
    }
  }
  // Their bounds, in the order of their smaller x.
  struct Box {
    std::int32_t minX, maxX, minY, maxY;
    std::int32_t at;  // the position in `lines`
  };
  std::vector<Box> byX;
  auto gather = [&] {
    lines.clear();
    for (std::int32_t l : ending) {
      lines.push_back(l);
      if (IsValid(Line(l).next)) lines.push_back(Line(l).next);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](std::int32_t l) { return Line(l).IsZeroLength(); }),
                lines.end());
    byX.clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const CLineRec& l = Line(lines[k]);
      byX.push_back({l.MinX(), l.MaxX(), l.MinY(), l.MaxY(), static_cast<std::int32_t>(k)});
    }
    std::sort(byX.begin(), byX.end(), [](const Box& p, const Box& q) {
      return p.minX != q.minX ? p.minX < q.minX : p.at < q.at;
    });
  };
  // Pairs that cross at a point the touch rule takes for a touch are
  // passed over from then on.
  std::vector<std::pair<std::int32_t, std::int32_t>> touches;
  // Whether the pair crosses, or lies along each other with an end of one
  // inside the other.
  auto meets = [&](int a, int b) {
    const CLineRec& la = Line(a);
    const CLineRec& lb = Line(b);
    if (la.OverlapsAlong(lb)) {
      return std::min(Span(la), Span(lb)) <= 2 * kNearSteps &&
             (Inside(la, lb.Start()) || Inside(la, lb.End()) || Inside(lb, la.Start()) ||
              Inside(lb, la.End()));
    }
    return CrossInside(la, lb) &&
           std::find(touches.begin(), touches.end(),
                     std::make_pair(std::min(a, b), std::max(a, b))) == touches.end();
  };
  // The first such pair in line order (positions in `lines`), found by a
  // sweep over the lines in the order of their smaller x.
  auto firstMeeting = [&](std::int32_t& first, std::int32_t& second) {
    bool found = false;
    for (std::size_t j = 0; j < byX.size(); ++j) {
      const Box& A = byX[j];
      for (std::size_t k = j + 1; k < byX.size(); ++k) {
        const Box& B = byX[k];
        if (B.minX > A.maxX) break;
        if (A.maxY < B.minY || B.maxY < A.minY) continue;
        const std::int32_t p = std::min(A.at, B.at), q = std::max(A.at, B.at);
        if (found && (p > first || (p == first && q > second))) continue;
        if (!meets(lines[static_cast<std::size_t>(A.at)], lines[static_cast<std::size_t>(B.at)])) {
          continue;
        }
        first = p;
        second = q;
        found = true;
      }
    }
    return found;
  };
  int resolved = 0;
  // Each crossing resolved makes parts that may cross in turn; the search
  // is made again, with them, until none is left.
  for (int round = 0; round < 256; ++round) {
    gather();
    bool changed = false;
    std::int32_t first = 0, second = 0;
    while (!changed && firstMeeting(first, second)) {
      const int a = lines[static_cast<std::size_t>(first)];
      const int b = lines[static_cast<std::size_t>(second)];
      const CLineRec& la = Line(a);
      const CLineRec& lb = Line(b);
      if (la.OverlapsAlong(lb)) {
        // Parts lying along each other, an end of one inside the other:
        // the other is split there, so that the two share the stretch end
        // to end, where the exchange at shared corners judges them.
        int through = -1;
        LPOINT at;
        for (const LPOINT& e : {lb.Start(), lb.End()}) {
          if (through < 0 && Inside(la, e)) through = a, at = e;
        }
        for (const LPOINT& e : {la.Start(), la.End()}) {
          if (through < 0 && Inside(lb, e)) through = b, at = e;
        }
        ending.push_back(SplitThrough(through, at));
        contactPoints_.push_back(PointKey(at));
      } else {
        LPOINT x;
        if (!la.Intersect(lb, x) || IsTouch(a, b, x)) {
          touches.emplace_back(std::min(a, b), std::max(a, b));
          continue;
        }
        ResolveCrossing(a, b, x);
        ending.push_back(GetCount() - 2);
        ending.push_back(GetCount() - 1);
        contactPoints_.push_back(PointKey(x));
      }
      ++resolved;
      changed = true;
    }
    if (!changed) break;
  }
  return resolved;
}
