#include "geometry/curves/arcpoly.h"

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/GraphicTransform.h"
#include "geometry/device/RealWnd.h"

int ArcChordCountRule(double raw, bool exact) {
  // Tested on the double first: a huge or non-finite value has no int.
  int n;
  if (!(raw >= 1)) {
    n = 1;
  } else if (raw > 360) {
    n = 358;
  } else {
    n = static_cast<int>(raw);
  }
  if (exact && n == 1) n = 2;
  if (n > 1 && (n & 1)) ++n;
  return n;
}

ARCPOLY::ARCPOLY(const ARC& arc, double step, bool exact) : count(0) { Create(arc, step, exact); }

void ARCPOLY::Create(const ARC& arc, double step, bool exact) {
  if (step == 0) {
    step = GetChordAngleSpan();
  } else if (!exact) {
    step = std::clamp(step, kMinStep, kMaxStep);
  }
  Fill(arc, ArcChordCountRule(std::fabs(arc.sweep) / step, exact));
}

void ARCPOLY::CreateFromChordLength(const ARC& arc, double chordLength) {
  int n = 1;
  double sweep = std::fabs(arc.sweep);
  while (n < 360) {
    if (chordLength > 2 * arc.radius * std::sin(sweep / n / 2)) break;
    ++n;
  }
  Fill(arc, ArcChordCountRule(n, false));
  double actual = count >= 2 ? points[0].DistanceTo(points[1]) : 0.0;
  TraceMsg("CreateFromChordLength: ChordLength %.3f  Chords %d  ActualLength %.3f", chordLength,
           count, actual);
}

namespace {

// The chord count of the optimised device rule: 1.5 chords per device pixel
// of radius, at most one per degree of sweep (that count kept within
// 1..358).
double DeviceChordCount(double sweep, float deviceRadius) {
  double byRadius = std::trunc(1.5 * deviceRadius);
  double byDegree = std::trunc(std::fabs(sweep) / kOneDegree);
  if (!(byDegree >= 1)) byDegree = 1;
  if (byDegree > 360) byDegree = 358;
  return std::min(byRadius, byDegree);
}

}  // namespace

void ARCPOLY::CreateForDevice(const ARC& arc, double step, float sweep, float deviceRadius) {
  bool optimized = IsOptimizedRendering();
  if (step == 0) {
    step = GetChordAngleSpan();
  } else {
    if (!optimized) step = std::max(step, kMinStep);
    step = std::min(step, kMaxStep);
  }
  double raw = optimized ? DeviceChordCount(sweep, deviceRadius) : std::fabs(arc.sweep) / step;
  Fill(arc, ArcChordCountRule(raw, false));
}

void ARCPOLY::CreateTransformed(const ARC& arc, double step, const CBaseGraphic* graphic,
                                bool exact, float deviceRadius) {
  bool optimized = IsOptimizedRendering();
  if (step == 0) {
    step = GetChordAngleSpan();
  } else if (!exact) {
    if (!optimized) step = std::max(step, kMinStep);
    step = std::min(step, kMaxStep);
  }
  double raw = optimized && deviceRadius != 0 ? DeviceChordCount(arc.sweep, deviceRadius)
                                              : std::fabs(arc.sweep) / step;
  int n = ArcChordCountRule(raw, exact);
  GRAPHICTRANSFORM t = GRAPHICTRANSFORM::Of(graphic);
  double delta = arc.sweep / n;
  double theta = arc.start;
  for (int i = 0; i < n; ++i) {
    theta += delta;
    points[i] =
        t.ApplyAbout(arc.centre, arc.radius * std::cos(theta), arc.radius * std::sin(theta));
  }
  count = n;
}

void ARCPOLY::Draw(CRealWnd* window) const {
  if (!window || count <= 0) return;
  window->MoveTo(points[0]);
  for (int i = 1; i < count; ++i) window->LineTo(points[i]);
}

void ARCPOLY::Fill(const ARC& arc, int n) {
  double delta = arc.sweep / n;
  double theta = arc.start;
  for (int i = 0; i < n; ++i) {
    theta += delta;
    points[i] = FPOINT(static_cast<float>(arc.centre.x + arc.radius * std::cos(theta)),
                       static_cast<float>(arc.centre.y + arc.radius * std::sin(theta)));
  }
  count = n;
}
