// Letter outlines and random polygons for the weld tests and the weld
// benchmark, and an independent reference for the union of their loops
// (Clipper) with the measures the tests compare: area, outline and hole
// counts.
#pragma once

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "geometry/veclist.h"

namespace weldshapes {

using Loop = std::vector<FPOINT>;

// Twice the signed area; positive for counter-clockwise loops (y up).
inline double SignedArea2(const Loop& loop) {
  double s = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const FPOINT& a = loop[i];
    const FPOINT& b = loop[(i + 1) % loop.size()];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return s;
}

// The loop turned so that it runs clockwise (outline) or counter-clockwise
// (hole).
inline Loop Oriented(Loop loop, bool clockwise) {
  if ((SignedArea2(loop) < 0) != clockwise) std::reverse(loop.begin(), loop.end());
  return loop;
}

// Appends the polygon as one closed loop of lines.
inline void AddPolygon(VECLIST& list, const Loop& loop) {
  if (loop.empty()) return;
  list.AddVec(VEC(VT_START, loop[0].x, loop[0].y));
  for (std::size_t i = 1; i <= loop.size(); ++i) {
    const FPOINT& p = loop[i % loop.size()];
    list.AddVec(VEC(VT_LINE | (i == loop.size() ? VT_END : 0), p.x, p.y));
  }
}

// A circle of two half-circle arcs, clockwise or not.
inline void AddCircle(VECLIST& list, float cx, float cy, float r, bool clockwise) {
  double s = clockwise ? -3.141592654 : 3.141592654;
  list.AddVec(VEC(VT_START, cx + r, cy));
  VEC a;
  a.SetArc(FPOINT(cx - r, cy), FPOINT(cx, cy), s, 0);
  list.AddVec(a);
  a.SetArc(FPOINT(cx + r, cy), FPOINT(cx, cy), s, VT_END);
  list.AddVec(a);
}

// A polygonal circle (for line-only letters).
inline Loop Ring(float cx, float cy, float r, int n) {
  Loop l;
  for (int i = 0; i < n; ++i) {
    double a = 2 * 3.141592654 * i / n;
    l.emplace_back(static_cast<float>(cx + r * std::cos(a)),
                   static_cast<float>(cy + r * std::sin(a)));
  }
  return l;
}

// The loops of a letter in a box of the size at (x, y): outlines clockwise,
// holes counter-clockwise. Letters: L T H E A O (O as polygons, see
// AddLetter for the arc form).
inline std::vector<Loop> LetterLoops(char c, float x, float y, float s) {
  auto P = [&](float u, float v) { return FPOINT(x + u * s, y + v * s); };
  std::vector<Loop> loops;
  switch (c) {
    case 'L':
      loops.push_back({P(0, 0), P(0.6f, 0), P(0.6f, 0.15f), P(0.15f, 0.15f), P(0.15f, 1), P(0, 1)});
      break;
    case 'T':
      loops.push_back({P(0.22f, 0), P(0.38f, 0), P(0.38f, 0.85f), P(0.6f, 0.85f), P(0.6f, 1),
                       P(0, 1), P(0, 0.85f), P(0.22f, 0.85f)});
      break;
    case 'H':
      loops.push_back({P(0, 0), P(0.15f, 0), P(0.15f, 0.45f), P(0.45f, 0.45f), P(0.45f, 0),
                       P(0.6f, 0), P(0.6f, 1), P(0.45f, 1), P(0.45f, 0.6f), P(0.15f, 0.6f),
                       P(0.15f, 1), P(0, 1)});
      break;
    case 'E':
      loops.push_back({P(0, 0), P(0.6f, 0), P(0.6f, 0.15f), P(0.15f, 0.15f), P(0.15f, 0.43f),
                       P(0.5f, 0.43f), P(0.5f, 0.57f), P(0.15f, 0.57f), P(0.15f, 0.85f),
                       P(0.6f, 0.85f), P(0.6f, 1), P(0, 1)});
      break;
    case 'A':
      loops.push_back({P(0, 0), P(0.16f, 0), P(0.22f, 0.25f), P(0.48f, 0.25f), P(0.54f, 0),
                       P(0.7f, 0), P(0.42f, 1), P(0.28f, 1)});
      loops.push_back({P(0.26f, 0.4f), P(0.44f, 0.4f), P(0.35f, 0.78f)});
      break;
    default:  // 'O'
      loops.push_back(Ring(x + 0.35f * s, y + 0.5f * s, 0.35f * s, 72));
      loops.push_back(Ring(x + 0.35f * s, y + 0.5f * s, 0.2f * s, 72));
      break;
  }
  for (std::size_t i = 0; i < loops.size(); ++i) loops[i] = Oriented(loops[i], i == 0);
  return loops;
}

// Appends a letter; an 'O' is drawn with arcs (two circles).
inline void AddLetter(VECLIST& list, char c, float x, float y, float s) {
  if (c == 'O') {
    AddCircle(list, x + 0.35f * s, y + 0.5f * s, 0.35f * s, true);
    AddCircle(list, x + 0.35f * s, y + 0.5f * s, 0.2f * s, false);
    return;
  }
  for (const Loop& l : LetterLoops(c, x, y, s)) AddPolygon(list, l);
}

// The newer weld's benchmark field: count letters L O T H E A flattened to
// lines, 40 to a row, 0.43 apart across, rows 0.83 apart and lifted by 0,
// 0.17 or 0.34 in turn, so that no two edges are collinear.
inline std::vector<Loop> LetterRows(int count) {
  std::vector<Loop> loops;
  const char* letters = "LOTHEA";
  for (int i = 0; i < count; ++i) {
    int column = i % 40, row = i / 40;
    for (Loop& l : LetterLoops(letters[i % 6], column * 0.43f, row * 0.83f + (i % 3) * 0.17f,
                               1.0f)) {
      loops.push_back(std::move(l));
    }
  }
  return loops;
}

// A star-shaped random polygon of 5 to 8 corners, clockwise.
inline Loop RandomPolygon(std::mt19937& rng, float cx, float cy, float size) {
  std::uniform_int_distribution<int> corners(5, 8);
  std::uniform_real_distribution<float> radius(0.3f * size, size);
  int n = corners(rng);
  Loop l;
  for (int i = 0; i < n; ++i) {
    double a = -2 * 3.141592654 * i / n;
    float r = radius(rng);
    l.emplace_back(static_cast<float>(cx + r * std::cos(a)),
                   static_cast<float>(cy + r * std::sin(a)));
  }
  return l;
}

// The loops of a vector list as points, arcs flattened at one degree.
inline std::vector<Loop> Flatten(VECLIST& list) {
  std::vector<Loop> loops;
  FPOINT prev;
  std::vector<FPOINT> pts;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->flags & VT_START) {
      loops.emplace_back();
      loops.back().push_back(v->end);
    } else if (!loops.empty() && (v->flags & (VT_LINE | VT_ARC))) {
      v->ToPoints(prev, 0.0174533, 0, pts);
      for (const FPOINT& p : pts) loops.back().push_back(p);
    }
    prev = v->end;
  }
  for (Loop& l : loops) {
    if (l.size() > 1 && l.front().x == l.back().x && l.front().y == l.back().y) l.pop_back();
  }
  return loops;
}

struct UnionMeasures {
  double area = 0;  // outlines minus holes
  int outlines = 0;
  int holes = 0;
};

// Measures of a weld result: clockwise loops are outlines.
inline UnionMeasures Measure(const std::vector<Loop>& loops) {
  UnionMeasures m;
  for (const Loop& l : loops) {
    double a = SignedArea2(l) / 2;
    if (a < 0)
      ++m.outlines;
    else
      ++m.holes;
    m.area -= a;
  }
  return m;
}

constexpr double kClipperScale = 1e6;

inline ClipperLib::Paths ToPaths(const std::vector<Loop>& loops, double scale = kClipperScale) {
  ClipperLib::Paths paths;
  for (const Loop& l : loops) {
    ClipperLib::Path p;
    for (const FPOINT& q : l) {
      p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(q.x * scale)),
                     static_cast<ClipperLib::cInt>(std::llround(q.y * scale)));
    }
    paths.push_back(std::move(p));
  }
  return paths;
}

// The float loops of Clipper's paths (the inverse of ToPaths).
inline std::vector<Loop> FromPaths(const ClipperLib::Paths& paths, double scale = kClipperScale) {
  std::vector<Loop> loops;
  for (const ClipperLib::Path& p : paths) {
    Loop l;
    for (const ClipperLib::IntPoint& q : p) {
      l.emplace_back(static_cast<float>(q.X / scale), static_cast<float>(q.Y / scale));
    }
    loops.push_back(std::move(l));
  }
  return loops;
}

// Clipper's union of the loops: the area where the winding number is
// negative (inside clockwise outlines, outside their counter-clockwise
// holes), the rule the weld follows.
inline ClipperLib::Paths ClipperUnion(const ClipperLib::Paths& paths) {
  ClipperLib::Clipper c;
  c.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNegative, ClipperLib::pftNegative);
  return out;
}

// Clipper gives outlines counter-clockwise (positive area) and holes
// clockwise.
inline UnionMeasures MeasureClipper(const ClipperLib::Paths& paths, double scale = kClipperScale) {
  UnionMeasures m;
  for (const ClipperLib::Path& p : paths) {
    double a = ClipperLib::Area(p) / (scale * scale);
    if (a > 0)
      ++m.outlines;
    else
      ++m.holes;
    m.area += a;
  }
  return m;
}

inline UnionMeasures ReferenceUnion(const std::vector<Loop>& loops) {
  return MeasureClipper(ClipperUnion(ToPaths(loops)));
}

}  // namespace weldshapes
