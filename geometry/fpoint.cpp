/*
 * Holds the point operations that search, project onto lines or produce text. The text forms draw
 * on two separate rings, so calls to one do not use up the other's slots.
 */
#include "geometry/fpoint.h"

#include <cstdio>

#include "core/TextRing.h"
#include "core/Units.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/dpoint.h"
#include "geometry/frect.h"

int FPOINT::NearestIndex(const FPOINT* points, int n) const {
  double best = kInfinite;
  int index = -1;
  for (int i = 0; i < n; ++i) {
    double d = DistanceTo(points[i]);
    // The strict comparison keeps the first of equal distances and passes over NaN.
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

void FPOINT::ProjectOntoLine(const FPOINT& a, const FPOINT& b) {
  // A second point one unit away at a right angle to ab fixes the perpendicular. For (3,2) and the
  // line (0,0) to (4,0), q is (3,3) and the foot (3,0).
  FPOINT q = PlusPolar(FPOLAR(AddAngles(a.AngleTo(b), kHalfPi), 1.0f));
  *this = LineIntersection(*this, q, a, b);
}

FPOINT FPOINT::ProjectedOntoLine(const FPOINT& a, const FPOINT& b) const {
  FPOINT foot = *this;
  foot.ProjectOntoLine(a, b);
  return foot;
}

namespace {

TextRing<200> g_pointTexts;
TextRing<20, 5> g_shortPointTexts;

}  // namespace

const char* FPOINT::Format() const {
  char text[200];
  std::snprintf(text, sizeof text, "{%s,%s}", FormatUnitsRing(x, true), FormatUnitsRing(y, true));
  return g_pointTexts.Put(text);
}

const char* FPOINT::FormatShort() const {
  char text[64];
  std::snprintf(text, sizeof text, "(%s,%s)", FormatUnitsInSlot(x, 8, true),
                FormatUnitsInSlot(y, 9, true));
  return g_shortPointTexts.Put(text);
}
