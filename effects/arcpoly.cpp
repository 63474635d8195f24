/*
 * Turns an arc into at most 360 chord end points at equal angles. The three entry points differ in
 * how they reach a raw chord count: from an angle step, a wanted chord length, or the radius on
 * the device. Each then passes it through ArcChordCountRule, and Fill writes the points and the
 * count.
 */
#include "effects/arcpoly.h"

#include <algorithm>
#include <cmath>

#include "core/Trace.h"
#include "geometry/GeomConstants.h"
#include "geometry/GeometrySettings.h"

int ArcChordCountRule(double raw, bool exact) {
  // Tested on the double first: a huge or non-finite value has no int.
  int n;
  // Written as a negation so that NaN lands here too and gives one chord.
  if (!(raw >= 1)) {
    n = 1;
  } else if (raw > 360) {
    n = 358;
  } else {
    n = static_cast<int>(raw);
  }
  if (exact && n == 1) n = 2;
  // Odd counts above one go up to even: 7.9 is cut to 7 and becomes 8, and 359 becomes 360.
  if (n > 1 && (n & 1)) ++n;
  return n;
}

ARCPOLY::ARCPOLY(const ARC& arc, double step, bool exact) : count(0) {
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
  // A chord over the angle sweep / n is 2r sin(sweep / 2n) long. With radius 1, a half turn and
  // length 1.1, n = 2 gives 1.41 and n = 3 gives 1.0, so the search stops at 3 and the rule makes
  // it 4.
  while (n < 360) {
    if (chordLength > 2 * arc.radius * std::sin(sweep / n / 2)) break;
    ++n;
  }
  Fill(arc, ArcChordCountRule(n, false));
  double actual = count >= 2 ? points[0].DistanceTo(points[1]) : 0.0;
  TraceMsg("CreateFromChordLength: ChordLength %.3f  Chords %d  ActualLength %.3f", chordLength,
           count, actual);
}

void ARCPOLY::CreateForDevice(const ARC& arc, double step, float sweep, float deviceRadius) {
  bool optimized = IsOptimizedRendering();
  if (step == 0) {
    step = GetChordAngleSpan();
  } else {
    if (!optimized) step = std::max(step, kMinStep);
    step = std::min(step, kMaxStep);
  }
  double raw;
  if (optimized) {
    double byRadius = std::trunc(1.5 * deviceRadius);
    double byDegree = std::trunc(std::fabs(sweep) / kOneDegree);
    if (byDegree < 1) byDegree = 1;
    if (byDegree > 360) byDegree = 358;
    raw = std::min(byRadius, byDegree);
  } else {
    raw = std::fabs(arc.sweep) / step;
  }
  Fill(arc, ArcChordCountRule(raw, false));
}

void ARCPOLY::Fill(const ARC& arc, int n) {
  double delta = arc.sweep / n;
  double theta = arc.start;
  for (int i = 0; i < n; ++i) {
    // The angle advances before the point is stored, so the arc's start is not in the array and
    // the last point is the arc's end.
    theta += delta;
    points[i] = FPOINT(static_cast<float>(arc.centre.x + arc.radius * std::cos(theta)),
                       static_cast<float>(arc.centre.y + arc.radius * std::sin(theta)));
  }
  count = n;
}
