#include "geometry/fpoint.h"

#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/dpoint.h"
#include "geometry/frect.h"

void FPOINT::SetToRectSize(const FRECT& r) {
  x = r.Width();
  y = r.Height();
}

int FPOINT::NearestIndex(const FPOINT* points, int n) const {
  double best = kInfinite;
  int index = -1;
  for (int i = 0; i < n; ++i) {
    double d = DistanceTo(points[i]);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

int FPOINT::NearestDPointIndex(const DPOINT* points, int n) const {
  double best = kInfinite;
  int index = -1;
  for (int i = 0; i < n; ++i) {
    double dx = points[i].x - x;
    double dy = points[i].y - y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

void FPOINT::ProjectOntoLine(const FPOINT& a, const FPOINT& b) {
  FPOINT q = PlusPolar(FPOLAR(AddAngles(a.AngleTo(b), kHalfPi), 1.0f));
  *this = LineIntersection(*this, q, a, b);
}

FPOINT FPOINT::ProjectedOntoLine(const FPOINT& a, const FPOINT& b) const {
  FPOINT foot = *this;
  foot.ProjectOntoLine(a, b);
  return foot;
}
