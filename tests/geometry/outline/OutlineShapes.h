// Letter shapes for the outline tests and the outline benchmark, and an
// independent reference for their offsets (Clipper's ClipperOffset) with
// the measures the tests compare: area, outline and hole counts, and the
// distance of the result from its source.
#pragma once

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/geometry/LetterShapes.h"
#include "tests/geometry/SerifLetters.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace outline_shapes {

using weldshapes::Loop;

struct Letter {
  std::string name;
  std::function<void(VECLIST&)> build;
};

// Sans letters with arcs, Beziers and holes, serif letters, and sans
// letters of lines; all about 3 high.
inline const std::vector<Letter>& Letters() {
  static const std::vector<Letter> letters = {
      {"O", [](VECLIST& l) { AddLetterO(l); }},
      {"B", [](VECLIST& l) { AddLetterB(l); }},
      {"8", [](VECLIST& l) { AddLetter8(l); }},
      {"Percent", [](VECLIST& l) { AddPercent(l); }},
      {"SerifI", [](VECLIST& l) { serif_letters::AddI(l); }},
      {"SerifT", [](VECLIST& l) { serif_letters::AddT(l); }},
      {"SerifA", [](VECLIST& l) { serif_letters::AddA(l); }},
      {"SansE", [](VECLIST& l) { weldshapes::AddLetter(l, 'E', 0, 0, 3); }},
      {"SansA", [](VECLIST& l) { weldshapes::AddLetter(l, 'A', 0, 0, 3); }},
  };
  return letters;
}

// The letter's loops put in nesting order: outlines clockwise, holes
// counter-clockwise, direction bits set, as the program's shapes are.
inline void BuildLetter(const Letter& letter, VECLIST& list) {
  letter.build(list);
  list.ReorderLoops(nullptr, 0, nullptr, nullptr);
}

// The loops as points: Beziers become arcs first, arcs are flattened at
// one degree.
inline std::vector<Loop> FlattenAll(VECLIST& list) {
  if (!list.HasBeziers()) return weldshapes::Flatten(list);
  VECLIST* arcs = list.BeziersToArcs(false, false, 0);
  std::vector<Loop> loops = weldshapes::Flatten(*arcs);
  VECLIST::Destroy(arcs);
  return loops;
}

// Clipper's offset of the loops by the distance (positive grows the
// outlines), round or mitred up to the limit (a multiple of the distance).
inline ClipperLib::Paths ClipperOffsetPaths(const ClipperLib::Paths& paths, double distance,
                                            bool round, double miterLimit = 2.0,
                                            double scale = weldshapes::kClipperScale) {
  ClipperLib::ClipperOffset offset(miterLimit, 0.0002 * scale);
  offset.AddPaths(paths, round ? ClipperLib::jtRound : ClipperLib::jtMiter,
                  ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, distance * scale);
  return out;
}

inline double SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance from the point to the nearest edge of the loops.
inline double DistanceToLoops(const FPOINT& p, const std::vector<Loop>& loops) {
  double best = 1e30;
  for (const Loop& l : loops) {
    for (std::size_t i = 0; i < l.size(); ++i) {
      best = std::min(best, SegmentDistance(p, l[i], l[(i + 1) % l.size()]));
    }
  }
  return best;
}

struct DistanceRange {
  double nearest = 1e30;
  double farthest = 0;
  int samples = 0;
};

// Samples points along the result's loops (every edge cut into pieces no
// longer than the step) and measures their distance from the source.
inline DistanceRange SampleDistances(const std::vector<Loop>& result,
                                     const std::vector<Loop>& source, double step) {
  DistanceRange r;
  for (const Loop& l : result) {
    for (std::size_t i = 0; i < l.size(); ++i) {
      const FPOINT& a = l[i];
      const FPOINT& b = l[(i + 1) % l.size()];
      const int pieces = std::max(1, static_cast<int>(std::ceil(a.DistanceTo(b) / step)));
      for (int k = 0; k < pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const FPOINT p(static_cast<float>(a.x + t * (b.x - a.x)),
                       static_cast<float>(a.y + t * (b.y - a.y)));
        const double d = DistanceToLoops(p, source);
        r.nearest = std::min(r.nearest, d);
        r.farthest = std::max(r.farthest, d);
        ++r.samples;
      }
    }
  }
  return r;
}

}  // namespace outline_shapes
