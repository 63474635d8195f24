// Pixel tolerances of a graphic's editor.
#include <cmath>

#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "services/settings/GlobalSettings.h"

namespace {

int ProximityPixels(int pixels) { return pixels != 0 ? pixels : Globals.VecProx; }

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
