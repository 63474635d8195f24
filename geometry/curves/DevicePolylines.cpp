/*
 * Walks a vector list or array once and hands its loops to a sink as runs of window pixels. Both
 * entry points feed one collector, which appends the pixels of each element to a buffer and
 * remembers the last drawable element, where a following curve starts. A loop start empties the
 * buffer into the sink, so the last loop needs a final Flush after the walk.
 */
#include "geometry/curves/DevicePolylines.h"

#include "geometry/curves/ArcDrawing.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"

namespace {

// Collects the device points of one loop and hands them on at the next
// loop start and at the end.
class CPolylineCollector {
 public:
  CPolylineCollector(const CRealWnd* view, const DevicePolylineSink& sink)
      : view_(view), sink_(sink) {}

  // The element adds its points; arcs and Beziers are taken from the end
  // of the element added before them that starts a loop or draws.
  void Add(const VEC& v) {
    // Read before v takes its place, or a curve would start from its own end. The pointer refers
    // to the caller's element, which must stay put during the walk.
    const VEC* prev = prev_;
    if (v.IsDrawable()) prev_ = &v;
    if (v.IsStart()) {
      Flush();
      points_.push_back(view_->RealToWindow(v.end));
    } else if (v.IsLine()) {
      points_.push_back(view_->RealToWindow(v.end));
    } else if (v.flags & VT_ARC) {
      if (!prev) return;
      ARC arc;
      arc.InitFromPoints(prev->end, v.end, v.aux, v.GetSweep());
      AppendArcDevicePoints(arc, view_, points_, kPolylineArcStep, false);
    } else if (v.IsBezier()) {
      if (!prev) return;
      BezierDevicePoints(BEZ::FromVec(prev->end, v), view_, points_, kPolylineBezierSteps);
    }
  }

  void Flush() {
    if (!points_.empty()) sink_(points_);
    // The buffer is reused, so a sink must copy any points it wants to keep.
    points_.clear();
  }

 private:
  const CRealWnd* view_;
  // Held by reference: the sink must outlive the collector.
  const DevicePolylineSink& sink_;
  std::vector<POINT> points_;
  const VEC* prev_ = nullptr;
};

}  // namespace

void BezierDevicePoints(const BEZ& bez, const CRealWnd* view, std::vector<POINT>& points,
                        int steps) {
  if (steps < 1) steps = 1;
  const float cx = 3 * (bez.p1.x - bez.p0.x), cy = 3 * (bez.p1.y - bez.p0.y);
  const float bx = 3 * (bez.p2.x - bez.p1.x) - cx, by = 3 * (bez.p2.y - bez.p1.y) - cy;
  const float ax = bez.p3.x - bez.p0.x - cx - bx, ay = bez.p3.y - bez.p0.y - cy - by;
  const float dt = 1.0f / static_cast<float>(steps);
  float t = 0;
  // 20 steps give t = 0, 0.05, up to about 0.95, so 20 points before p3.
  for (int i = 0; i < steps && t <= 1; ++i, t += dt) {
    const float t2 = t * t, t3 = t2 * t;
    points.push_back(view->RealToWindow(
        FPOINT(ax * t3 + bx * t2 + cx * t + bez.p0.x, ay * t3 + by * t2 + cy * t + bez.p0.y)));
  }
  // Taken directly rather than evaluated, so rounding in t cannot move the end.
  points.push_back(view->RealToWindow(bez.p3));
}

void ListDevicePolylines(VECLIST& list, const CRealWnd* view, const DevicePolylineSink& sink) {
  if (!view) return;
  CPolylineCollector collector(view, sink);
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) collector.Add(*v);
  collector.Flush();
}

void ArrayDevicePolylines(const VECARRAY& array, const CRealWnd* view,
                          const DevicePolylineSink& sink) {
  if (!view) return;
  CPolylineCollector collector(view, sink);
  for (int i = 0; i < array.GetCount(); ++i) collector.Add(array[i]);
  collector.Flush();
}
