#include "geometry/curves/arcchords.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "geometry/curves/arcpoly.h"
#include "geometry/GeometrySettings.h"
#include "geometry/GraphicTransform.h"

namespace {

// The shared buffer: an ARCPOLY's capacity holds every count the chord rule
// allows, plus the point past the end of the transformed builders.
ARCPOLY& SharedChords() {
  static ARCPOLY shared(ARC(), 0, false);
  return shared;
}

ARCCHORDS FromShared() {
  ARCPOLY& shared = SharedChords();
  return ARCCHORDS{shared.points, shared.count};
}

// Steps 1 and 2 of the chord rule: 0 is the default span; otherwise, unless
// exact, clamped to 2..7 degrees (the lower limit only when asked).
double ChordStep(double step, bool exact, bool lowerLimit) {
  if (step == 0) return GetChordAngleSpan();
  if (exact) return step;
  if (lowerLimit) step = std::max(step, ARCPOLY::kMinStep);
  return std::min(step, ARCPOLY::kMaxStep);
}

// n + 1 points at start + k x sweep / n through the graphic, k from first
// to first + n.
ARCCHORDS FillTransformed(const ARC& arc, int n, const CBaseGraphic* graphic, int first) {
  ARCPOLY& shared = SharedChords();
  GRAPHICTRANSFORM t = GRAPHICTRANSFORM::Of(graphic);
  for (int i = 0; i <= n; ++i) {
    double a = arc.start + (first + i) * arc.sweep / n;
    shared.points[i] = t.ApplyAbout(arc.centre, arc.radius * std::cos(a), arc.radius * std::sin(a));
  }
  shared.count = n;
  return ARCCHORDS{shared.points, n};
}

}  // namespace

ARCCHORDS ARCCHORDS::Build(const ARC& arc, double step, bool exact) {
  new (&SharedChords()) ARCPOLY(arc, step, exact);
  return FromShared();
}

ARCCHORDS ARCCHORDS::BuildOptimized(const ARC& arc, double step) {
  step = ChordStep(step, false, !IsOptimizedRendering());
  SharedChords().Fill(arc, ArcChordCountRule(std::fabs(arc.sweep) / step, false));
  return FromShared();
}

ARCCHORDS ARCCHORDS::BuildTransformed(const ARC& arc, double step, const CBaseGraphic* graphic,
                                      bool exact, int v) {
  step = ChordStep(step, exact, !(IsOptimizedRendering() && v != 0));
  int n = ArcChordCountRule(std::fabs(arc.sweep) / step, exact);
  return FillTransformed(arc, n, graphic, 1);
}

ARCCHORDS ARCCHORDS::BuildTransformedWithStart(const ARC& arc, double step,
                                               const CBaseGraphic* graphic, bool exact) {
  // Its callers pass an exact step; other arguments take the chord rule.
  double t = step != 0 && exact ? step : ChordStep(step, exact, true);
  int n = ArcChordCountRule(std::fabs(arc.sweep) / t, exact);
  ARCCHORDS r = FillTransformed(arc, n, graphic, 0);
  r.count = n + 1;
  SharedChords().count = n + 1;
  return r;
}

ARCCHORDS CreateFromChordLength(const ARC& arc, double chordLength) {
  SharedChords().CreateFromChordLength(arc, chordLength);
  return FromShared();
}
