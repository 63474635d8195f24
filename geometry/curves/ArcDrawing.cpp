#include "geometry/curves/ArcDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/GeomConstants.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/arcchords.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"

int ArcDevicePolyline(const CRealWnd* view, const ARC& arc, double step, bool exact,
                      const POINT** points) {
  static POINT shared[360];
  if (step == 0) {
    step = GetChordAngleSpan();
  } else if (!exact) {
    // A step that is no number (a zero radius over a zero width) takes the
    // upper limit.
    step = std::isnan(step) ? ARCPOLY::kMaxStep
                            : std::clamp(step, ARCPOLY::kMinStep, ARCPOLY::kMaxStep);
  }
  // Compared as a double first: a huge or non-finite value has no int.
  double raw = std::fabs(arc.sweep) / step;
  int n = raw >= 2 ? (raw > 360 ? 361 : static_cast<int>(raw)) : 2;
  if (n & 1) ++n;
  if (n > 360) n = 359;
  shared[0] = view->RealToWindow(arc.GetStartPoint());
  double delta = arc.sweep / n;
  for (int k = 1; k < n; ++k)
    shared[k] = view->RealToWindow(arc.PointAtAngle(arc.start + (k + 1) * delta));
  if (points) *points = shared;
  return n;
}

void DrawArcPolyline(const ARC& arc, CRealWnd* view, bool moveFirst) {
  const FRECT& world = view->GetWorld();
  double step = (world.right - world.left) / 100.0 / arc.radius;
  const POINT* points = nullptr;
  int n = ArcDevicePolyline(view, arc, step, false, &points);
  HDC dc = view->GetDeviceContext();
  if (moveFirst) MoveToEx(dc, points[0].x, points[0].y, nullptr);
  Polyline(dc, points, n);
}
