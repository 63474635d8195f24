/*
 * Turns a letter outline into straight lines and finds where rays cross them. FlattenWithSources
 * cuts curves into chords that remember their element's position in the list; the CLinesAG
 * constructor joins successive chord ends into lines, with that position in order and the flags in
 * value. NearestCrossing tests one ray and ProbeFan a fan of them, while AreNeighbours uses order
 * and the loop flags to tell whether two lines come from the same or touching elements.
 */
#include "neon/LinesAG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr DWORD kArcMarks = VT_ARC_START | VT_ARC_MID | VT_ARC_END;

}  // namespace

std::vector<FLATNODE> FlattenWithSources(VECLIST& list, double chordDegrees) {
  std::vector<FLATNODE> out;
  std::uint16_t index = 0;
  const VEC* prev = nullptr;
  // The index also counts part markers and loop starts, so source is the element's position in the
  // list itself.
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v), ++index) {
    if (v->IsNewPart()) continue;
    if ((v->flags & VT_ARC) && prev && !(v->flags & VT_START)) {
      ARC arc;
      arc.InitFromPoints(prev->end, v->end, v->aux, v->GetSweep());
      ARCPOLY poly(arc, chordDegrees * kDegToRad, true);
      const DWORD base = (v->flags & ~(VT_ARC | VT_END | kArcMarks)) | VT_LINE;
      for (int i = 0; i < poly.count; ++i) {
        const bool last = i == poly.count - 1;
        DWORD mark = i == 0 ? VT_ARC_START : VT_ARC_MID;
        // With three chords the marks run START, MID, END; a single chord gets START and END
        // together.
        if (last) mark = (i == 0 ? VT_ARC_START : 0) | VT_ARC_END;
        FLATNODE n;
        n.flags = base | mark | (last ? (v->flags & VT_END) : 0);
        // The element's own end replaces the computed point, so that the next element starts
        // exactly where this one stops.
        n.end = last ? v->end : poly.points[i];
        n.source = index;
        out.push_back(n);
      }
    } else if ((v->flags & VT_BEZIER) && prev && !(v->flags & VT_START)) {
      SAVEC s;
      s.SetFromVecs(prev, *v);
      std::vector<FPOINT> points;
      s.AppendPoints(points, 16, chordDegrees * kDegToRad);
      const DWORD base = (v->flags & ~(VT_BEZIER | VT_END)) | VT_LINE;
      // points[0] is the curve's start, where the previous element already ended.
      for (std::size_t i = 1; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        out.push_back({base | (last ? (v->flags & VT_END) : 0), last ? v->end : points[i], index});
      }
    } else {
      out.push_back({v->flags, v->end, index});
    }
    prev = v;
  }
  return out;
}

bool SegmentsCross(const LINESEG& a, const LINESEG& b, FPOINT& out) {
  if (a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end) return false;
  return IntersectSegments(a.start, a.end, b.start, b.end, out);
}

CLinesAG::CLinesAG(VECLIST& outline, double chordDegrees) {
  const std::vector<FLATNODE> nodes = FlattenWithSources(outline, chordDegrees);
  std::vector<std::uint16_t> closing;
  const FLATNODE* prev = nullptr;
  for (const FLATNODE& n : nodes) {
    if (n.flags & VT_START) {
      prev = &n;
      continue;
    }
    // No line leads to such a node; it serves as the starting point of the next one.
    if (!prev || (n.flags & VT_EMF_BEZIER)) {
      prev = &n;
      continue;
    }
    LINESEG line;
    line.InitPoints(prev->end, n.end);
    line.order = static_cast<std::int16_t>(n.source);
    line.link = static_cast<std::int32_t>(lines_.size());
    DWORD flags = n.flags & ~VT_START;
    if (prev->flags & VT_START) flags |= VT_START;
    line.value = static_cast<std::int32_t>(flags);
    lines_.push_back(line);
    if (n.flags & VT_END) closing.push_back(n.source);
    prev = &n;
  }
  // Flattening marks just the last chord of a closing element. Its sibling chords get VT_END here,
  // so that AreNeighbours recognises them as well: a closing arc of five chords has five marked
  // lines. The cast back to unsigned matches positions that turned negative in the signed order.
  for (LINESEG& l : lines_)
    if (std::find(closing.begin(), closing.end(), static_cast<std::uint16_t>(l.order)) !=
        closing.end())
      l.value |= static_cast<std::int32_t>(VT_END);
  const FRECT r = GetBounds();
  // Without lines the bounds are inverted and the differences would be -20,000,000, so the sizes
  // stay 0.
  if (!lines_.empty()) width_ = r.right - r.left, height_ = r.top - r.bottom;
}

FRECT CLinesAG::GetBounds() const {
  FRECT r;
  r.InitLBRT(10000000.0f, 10000000.0f, -10000000.0f, -10000000.0f);
  for (const LINESEG& l : lines_)
    for (const FPOINT& p : {l.start, l.end}) {
      r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
      r.bottom = std::min(r.bottom, p.y), r.top = std::max(r.top, p.y);
    }
  return r;
}

bool CLinesAG::NearestCrossing(const LINESEG& probe, FPOINT& point, int& index) const {
  double best = 0;
  index = -1;
  for (int i = 0; i < GetCount(); ++i) {
    const LINESEG& l = lines_[static_cast<std::size_t>(i)];
    FPOINT x;
    if (!SegmentsCross(probe, l, x)) continue;
    const double d = probe.start.DistanceTo(x);
    // On equal distances the earlier line wins; without a crossing, point is left untouched.
    if (index < 0 || d < best) best = d, index = i, point = x;
  }
  return index >= 0;
}

bool CLinesAG::ProbeFan(const FPOINT& origin, int n, double spread, double centre, float length,
                        bool fan, FPOINT& nearest, int& index, FPOINT& farthest) const {
  double nearDistance = 0, farDistance = -1;
  index = -1;
  const int probes = fan ? n + 1 : 1;
  for (int k = 0; k < probes; ++k) {
    // With n = 12 and a spread of 60 degrees, 13 rays lie 5 degrees apart, from 30 below the
    // centre to 30 above it.
    const double angle = fan ? centre - spread / 2 + k * spread / n : centre;
    LINESEG probe;
    probe.InitPolar(origin, angle, length);
    FPOINT x;
    int line = -1;
    if (!NearestCrossing(probe, x, line)) continue;
    const double d = origin.DistanceTo(x);
    if (index < 0 || d < nearDistance) nearDistance = d, nearest = x, index = line;
    // The farthest among the rays' nearest crossings, not the last line a ray would reach.
    if (d > farDistance) farDistance = d, farthest = x;
  }
  return index >= 0 && nearDistance >= 0.001;
}

int CLinesAG::FirstLineOfLoop(int index) const {
  // none
  for (int i = index; i > 0; --i)
    if (Flags(lines_[static_cast<std::size_t>(i)]) & VT_START) return i;
  return 0;
}

bool CLinesAG::AreNeighboursFrom(int end, int other) const {
  const int a = lines_[static_cast<std::size_t>(end)].order;
  const int b = lines_[static_cast<std::size_t>(other)].order;
  // In a loop of elements 5 to 8, the closing element 8 touches 7 and 5; b == a covers two chords
  // of element 8 itself.
  return b == a || b == a - 1 || b == lines_[static_cast<std::size_t>(FirstLineOfLoop(end))].order;
}

bool CLinesAG::AreNeighbours(int a, int b) const {
  if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) return false;
  // Closing elements come first, because their position can be far from that of the first element
  // they touch, and the plain difference below would miss that pair.
  if (Flags(lines_[static_cast<std::size_t>(a)]) & VT_END) return AreNeighboursFrom(a, b);
  if (Flags(lines_[static_cast<std::size_t>(b)]) & VT_END) return AreNeighboursFrom(b, a);
  return std::abs(lines_[static_cast<std::size_t>(a)].order -
                  lines_[static_cast<std::size_t>(b)].order) <= 1;
}
