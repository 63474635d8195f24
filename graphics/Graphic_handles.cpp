// Pixel tolerances of a graphic's editor and the hits on Bezier handles.
#include <cmath>

#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "services/settings/GlobalSettings.h"

namespace {

int ProximityPixels(int pixels) { return pixels != 0 ? pixels : Globals.VecProx; }

double DistanceToLine(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  return p.DistanceTo(p.ProjectedOntoLine(a, b));
}

}  // namespace

float CGraphic::PixelsToLayout(int pixels) const {
  const CRealWnd* window = Editor ? Editor->GetMappingWindow() : nullptr;
  if (!window) return 0;
  const int n = ProximityPixels(pixels);
  const FPOINT a = window->WindowToReal(0, 0);
  const FPOINT b = window->WindowToReal(n, n);
  return static_cast<float>(a.DistanceTo(b));
}

POINT CGraphic::ToDevicePoint(float x, float y) const {
  const CRealWnd* window = Editor ? Editor->GetMappingWindow() : nullptr;
  if (!window) return POINT{0, 0};
  return window->RealToWindow(LocalToLayoutPoint(x, y));
}

float CGraphic::PixelsToLocal(int pixels) const {
  return LayoutToLocalLength(PixelsToLayout(pixels));
}

bool CGraphic::HitBezierControlPoint(const VEC* element, const CRealWnd* editor, float x, float y,
                                     float tolerance, int* handle, FPOINT* point) const {
  if (!element || !editor || !(element->flags & VT_BEZIER)) return false;
  const FPOINT target(x, y);
  const FPOINT controls[2] = {element->GetCP2(), element->GetCP1()};
  for (int i = 0; i < 2; ++i) {
    const FPOINT onScreen = editor->RealToWindowF(LocalToLayoutPoint(controls[i].x, controls[i].y));
    if (onScreen.DistanceTo(target) < tolerance) {
      if (handle) *handle = i == 0 ? 2 : 3;
      if (point) *point = controls[i];
      return true;
    }
  }
  return false;
}

bool CGraphic::HitBezierHandleLine(const VEC* previous, const VEC* element, const CRealWnd* editor,
                                   const POINT& windowPoint, float tolerance, int* handle) const {
  if (!previous || !element || !editor || !(element->flags & VT_BEZIER)) return false;
  const FPOINT p = editor->WindowToReal(windowPoint.x, windowPoint.y);
  auto layout = [this](const FPOINT& local) { return LocalToLayoutPoint(local.x, local.y); };
  const double first = DistanceToLine(p, layout(previous->end), layout(element->GetCP1()));
  const double second = DistanceToLine(p, layout(element->GetCP2()), layout(element->end));
  if (first == second) return false;
  const double limit = editor->WindowToRealLength(tolerance);
  const double nearer = std::fmin(first, second);
  if (nearer > limit) return false;
  if (handle) *handle = first < second ? 1 : 2;
  return true;
}
