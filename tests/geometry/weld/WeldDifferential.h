// Random inputs of several kinds for comparing the weld with an independent
// union (Clipper's, under the weld's rule: inside where the winding number
// is negative), and the comparison itself. Shared by the differential test
// and the weld's fuzz target.
#pragma once

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/weld/WeldContext.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace weldshapes {

constexpr double kPi = 3.14159265358979323846;

// A rectangle of the size turned by the angle about its centre, clockwise.
inline Loop RotatedRectangle(float cx, float cy, float w, float h, double angle) {
  Loop l;
  const double c = std::cos(angle), s = std::sin(angle);
  const float corners[4][2] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
  for (const auto& p : corners) {
    l.emplace_back(static_cast<float>(cx + p[0] * c - p[1] * s),
                   static_cast<float>(cy + p[0] * s + p[1] * c));
  }
  return Oriented(l, true);
}

// Overlapping rectangles of random sizes and angles in a field of the size.
inline std::vector<Loop> RandomRectangles(std::mt19937& rng, int count, float field) {
  std::uniform_real_distribution<float> pos(0, field), size(0.2f, 2.0f);
  std::uniform_real_distribution<double> angle(0, kPi);
  std::vector<Loop> loops;
  for (int i = 0; i < count; ++i) {
    float w = size(rng), h = size(rng);
    loops.push_back(RotatedRectangle(pos(rng), pos(rng), w, h, angle(rng)));
  }
  return loops;
}

// Four quadrilaterals that tile the square (0,0)-(s,s) and meet near its
// centre, each with its own inner corner a little off the centre, so that
// they overlap (or leave small gaps) around it. The outer corners and the
// midpoints of the sides are shared exactly.
inline std::vector<Loop> QuadsNearOnePoint(std::mt19937& rng, float s, float spread) {
  std::uniform_real_distribution<float> jitter(-spread, spread);
  const float h = s / 2;
  auto inner = [&]() { return FPOINT(h + jitter(rng), h + jitter(rng)); };
  std::vector<Loop> loops = {
      {FPOINT(0, 0), FPOINT(h, 0), inner(), FPOINT(0, h)},
      {inner(), FPOINT(s, h), FPOINT(s, s), FPOINT(h, s)},
      {FPOINT(0, h), inner(), FPOINT(h, s), FPOINT(0, s)},
      {FPOINT(h, 0), FPOINT(s, 0), FPOINT(s, h), inner()},
  };
  for (Loop& l : loops) l = Oriented(l, true);
  return loops;
}

// Squares and triangles with their corners on a coarse lattice, so that
// they share whole edges, parts of edges and corners exactly.
inline std::vector<Loop> LatticeShapes(std::mt19937& rng, int count, int cells) {
  std::uniform_int_distribution<int> cell(0, cells - 1), span(1, 3), kind(0, 2);
  std::vector<Loop> loops;
  for (int i = 0; i < count; ++i) {
    float x = 0.5f * static_cast<float>(cell(rng)), y = 0.5f * static_cast<float>(cell(rng));
    float w = 0.5f * static_cast<float>(span(rng)), h = 0.5f * static_cast<float>(span(rng));
    Loop l;
    switch (kind(rng)) {
      case 0:
        l = {FPOINT(x, y), FPOINT(x + w, y), FPOINT(x + w, y + h), FPOINT(x, y + h)};
        break;
      case 1:
        l = {FPOINT(x, y), FPOINT(x + w, y), FPOINT(x, y + h)};
        break;
      default:
        l = {FPOINT(x, y), FPOINT(x + w, y + h), FPOINT(x, y + h)};
        break;
    }
    loops.push_back(Oriented(l, true));
  }
  return loops;
}

// Whether the path turns back on itself at b, within the angle (radians).
inline bool Reverses(const FPOINT& a, const FPOINT& b, const FPOINT& c, double within) {
  double d1 = std::atan2(b.y - a.y, b.x - a.x), d2 = std::atan2(c.y - b.y, c.x - b.x);
  double turn = std::remainder(d2 - d1, 2 * kPi);
  return std::fabs(std::fabs(turn) - kPi) < within;
}

// Two turns in a row that each turn back within 3 degrees: the zig-zag
// that the weld's clean-up straightens before welding (by exchanging its
// middle corners), so that its union is not that of the loop as drawn.
inline bool HasZigZag(const Loop& l) {
  const std::size_t n = l.size();
  const double within = 3 * kPi / 180;
  for (std::size_t i = 0; i < n; ++i) {
    const FPOINT &a = l[i], &b = l[(i + 1) % n], &c = l[(i + 2) % n], &d = l[(i + 3) % n];
    if (Reverses(a, b, c, within) && Reverses(b, c, d, within)) return true;
  }
  return false;
}

// A loop through random points of the box: it crosses itself many times.
// Loops with a zig-zag are drawn again.
inline Loop SelfCrossingLoop(std::mt19937& rng, int corners, float box) {
  std::uniform_real_distribution<float> pos(0, box);
  Loop l;
  do {
    l.clear();
    for (int i = 0; i < corners; ++i) l.emplace_back(pos(rng), pos(rng));
  } while (HasZigZag(l));
  return l;
}

// Letters of WeldShapes at random places and sizes over one another, with
// a few square holes cut into their outlines' area.
inline std::vector<Loop> RandomLetters(std::mt19937& rng, int count, float field) {
  std::uniform_real_distribution<float> pos(0, field), size(0.5f, 2.0f), unit(0, 1);
  std::uniform_int_distribution<int> letter(0, 5);
  const char* letters = "LOTHEA";
  std::vector<Loop> loops;
  for (int i = 0; i < count; ++i) {
    float x = pos(rng), y = pos(rng), s = size(rng);
    for (Loop& l : LetterLoops(letters[letter(rng)], x, y, s)) loops.push_back(std::move(l));
    if (unit(rng) < 0.3f) {
      // A counter-clockwise square: a hole where it lies inside an outline.
      float hx = x + unit(rng) * 0.5f * s, hy = y + unit(rng) * 0.8f * s, hs = 0.1f * s;
      loops.push_back(Oriented(
          {FPOINT(hx, hy), FPOINT(hx + hs, hy), FPOINT(hx + hs, hy + hs), FPOINT(hx, hy + hs)},
          false));
    }
  }
  return loops;
}

// ---- The weld fuzz target's input form, shared with the test that keeps
// its findings: at most 8 loops, each a head byte (3 + head % 22 corners)
// and an x and a y byte per corner, on a grid of 1/64 over 0..4, so that
// shared corners and collinear edges are common. An odd input length welds
// without the clean-up before.
struct FuzzInput {
  std::vector<Loop> loops;
  DWORD flags = 0;
};

inline FuzzInput LoopsFromFuzzBytes(const std::uint8_t* data, std::size_t size) {
  FuzzInput in;
  std::size_t at = 0;
  auto byte = [&]() -> int { return at < size ? data[at++] : -1; };
  while (in.loops.size() < 8) {
    int head = byte();
    if (head < 0) break;
    const int corners = 3 + head % 22;
    Loop l;
    for (int k = 0; k < corners; ++k) {
      int x = byte(), y = byte();
      if (x < 0 || y < 0) break;
      l.emplace_back(static_cast<float>(x) / 64.0f, static_cast<float>(y) / 64.0f);
    }
    if (l.size() < 3) break;
    in.loops.push_back(std::move(l));
  }
  in.flags = WELD_SINGLE_SEGMENT | WELD_DROP_INNER | ((size & 1) ? WELD_NO_PRECLEAN : 0);
  return in;
}

// ---- The comparison.

// Loops thinner than this (twice their area over their length) are left
// out of the counts: the weld's clean-up deletes elements shorter than
// 0.0008 and the coincident adjustment moves lines by up to 0.000163, so a
// sliver or speck of that size may vanish from the weld's result, or a
// hairline gap open up where two outlines ran along each other.
constexpr double kHairline = 1e-3;

inline double Perimeter(const Loop& loop) {
  double p = 0;
  for (std::size_t i = 0; i < loop.size(); ++i)
    p += loop[i].DistanceTo(loop[(i + 1) % loop.size()]);
  return p;
}

inline bool IsHairline(const Loop& loop) {
  double p = Perimeter(loop);
  return p <= 0 || std::fabs(SignedArea2(loop)) / p < kHairline;
}

// Outlines and holes counted without hairline loops.
inline UnionMeasures CountLoops(const std::vector<Loop>& loops, bool clockwiseOutlines) {
  UnionMeasures m;
  for (const Loop& l : loops) {
    double a = SignedArea2(l) / 2;
    m.area += clockwiseOutlines ? -a : a;
    if (IsHairline(l)) continue;
    if ((a < 0) == clockwiseOutlines)
      ++m.outlines;
    else
      ++m.holes;
  }
  return m;
}

struct WeldComparison {
  UnionMeasures expected;     // Clipper's union of the input
  UnionMeasures got;          // the weld's result, measured as loops
  double gotUnionArea = 0;    // the area of the union of the weld's loops
  double differenceArea = 0;  // the area where the two results differ
  int repeatedPoints = 0;     // points that a loop of the result passes twice
  bool onlyLoops = true;      // the result holds closed loops of lines and arcs only

  // Area within the relative tolerance, and the weld's loops neither
  // overlapping one another nor lying where the union does not.
  // The slack is added to the tolerance as it stands (see MoveSlack).
  bool AreaAgrees(double relative = 1e-3, double slack = 0) const {
    const double tol = relative * std::max(expected.area, 1.0) + 1e-4 + slack;
    return std::fabs(got.area - expected.area) <= tol &&
           std::fabs(gotUnionArea - got.area) <= tol && differenceArea <= tol;
  }
  bool CountsAgree() const {
    return got.outlines == expected.outlines && got.holes == expected.holes;
  }
  bool Simple() const { return repeatedPoints == 0 && onlyLoops; }

  std::string Describe() const {
    char text[300];
    std::snprintf(text, sizeof text,
                  "reference area %.6f, %d outlines, %d holes; weld area %.6f (union %.6f, "
                  "differing %.6f), %d outlines, %d holes, %d repeated points%s",
                  expected.area, expected.outlines, expected.holes, got.area, gotUnionArea,
                  differenceArea, got.outlines, got.holes, repeatedPoints,
                  onlyLoops ? "" : ", open or foreign elements");
    return text;
  }
};

// What the coincident adjustment may add to the area of loops this long:
// it moves collinear edges apart outward by up to 0.000163 each, and a
// moved edge may be moved again in a later pass.
inline double MoveSlack(const std::vector<Loop>& loops) {
  double length = 0;
  for (const Loop& l : loops) length += Perimeter(l);
  return 2 * 0.000163 * length;
}

inline double PathsArea(const ClipperLib::Paths& paths, double scale = kClipperScale) {
  double a = 0;
  for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
  return a / (scale * scale);
}

// Points of a loop met twice (a loop that touches or crosses itself there).
inline int RepeatedPoints(const Loop& loop) {
  std::vector<std::pair<float, float>> pts;
  pts.reserve(loop.size());
  for (const FPOINT& p : loop) pts.emplace_back(p.x, p.y);
  std::sort(pts.begin(), pts.end());
  int repeated = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) repeated += pts[i] == pts[i - 1];
  return repeated;
}

// The loops as the weld's clean-up before the weld leaves them (the same
// calls): backtracks within 2 degrees are cut off, zig-zags straightened,
// tiny elements deleted. Its rule, so the union to compare with is theirs.
inline std::vector<Loop> CleanedLoops(const std::vector<Loop>& input) {
  VECLIST list;
  for (const Loop& l : input) AddPolygon(list, l);
  list.Cleanup(0.0, 0.0008, 0.03, 0, 0.001, 0.5);
  list.FixVectorsReport(false, 0);
  list.FixDoublebacks(2.0);
  return Flatten(list);
}

// Welds the loops with the flags and compares the result with Clipper's
// union of the same loops, or of the reference loops given; the result's
// loops go to result when given.
inline WeldComparison CompareWeld(const std::vector<Loop>& input, DWORD flags,
                                  const std::vector<Loop>* referenceLoops = nullptr,
                                  std::vector<Loop>* result = nullptr) {
  VECLIST list;
  for (const Loop& l : input) AddPolygon(list, l);
  WeldComparison c;
  ClipperLib::Paths reference = ClipperUnion(ToPaths(referenceLoops ? *referenceLoops : input));
  c.expected = CountLoops(FromPaths(reference), false);
  list.WeldVectors(flags, nullptr, 0, FALSE);
  for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) {
    if (!list.IsLoopClosed(s)) c.onlyLoops = false;
  }
  std::vector<Loop> loops = Flatten(list);
  c.got = CountLoops(loops, true);
  for (const Loop& l : loops) c.repeatedPoints += RepeatedPoints(l);
  if (result) *result = loops;
  ClipperLib::Paths weld = ToPaths(loops);
  c.gotUnionArea = PathsArea(ClipperUnion(weld));
  ClipperLib::Clipper x;
  x.AddPaths(reference, ClipperLib::ptSubject, true);
  x.AddPaths(weld, ClipperLib::ptClip, true);
  ClipperLib::Paths diff;
  x.Execute(ClipperLib::ctXor, diff, ClipperLib::pftNonZero, ClipperLib::pftNegative);
  c.differenceArea = std::fabs(PathsArea(diff));
  return c;
}

}  // namespace weldshapes
