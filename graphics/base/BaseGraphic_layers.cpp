// A graphic's layer, its name, and conversions between its own units,
// layout units and the window pixels of a mapping.
#include <cmath>
#include <cstring>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

CLayer* CBaseGraphic::GetLayerOf(const CBaseGraphic* graphic) {
  const CGraphic* part = graphic ? const_cast<CBaseGraphic*>(graphic)->GetAsPart() : nullptr;
  return CGraphic::GetLayerById(part);
}

bool CBaseGraphic::LayerHasFlag(DWORD flags) const {
  // A graphic without a layer is barred by no layer flag.
  const CLayer* layer = GetLayerOf(this);
  return !layer || layer->HasFlag(flags);
}

// A null text gives an empty name. strncpy writes no terminator when the text fills its 298 bytes,
// so the last byte is set by hand; longer text is cut to 298 characters.
void CBaseGraphic::SetNameInline(const char* text) {
  constexpr std::size_t kBuffer = 299;
  std::strncpy(Name, text ? text : "", kBuffer - 1);
  Name[kBuffer - 1] = '\0';
}

POINT CBaseGraphic::LocalToWindow(const FPOINT& local, const CRealWnd& window) const {
  return window.RealToWindow(LocalToLayoutPoint(local.x, local.y));
}

FPOINT CBaseGraphic::LocalToWindowPointF(const FPOINT& local, const CRealWnd& window) const {
  return window.RealToWindowF(LocalToLayoutPoint(local.x, local.y));
}

FPOINT CBaseGraphic::WindowToLocal(const POINT& pixel, const CRealWnd& window) const {
  FPOINT local;
  return LayoutToLocalInto(window.WindowToReal(pixel.x, pixel.y), local);
}

// The image of the layout origin is subtracted so that Org drops out and only turn, slant and
// scale remain. With scale 2, Org (10, 10) and no other distortion, (4, 0) maps to (-3, -5) and
// (0, 0) to (-5, -5), which gives (2, 0).
FPOINT CBaseGraphic::LayoutToLocalVector(float dx, float dy) const {
  FPOINT a, b;
  LayoutToLocalInto(FPOINT(dx, dy), a);
  LayoutToLocalInto(FPOINT(0, 0), b);
  return FPOINT(a.x - b.x, a.y - b.y);
}

// The length is measured along the layout's y axis, so xScale enters the result once the graphic
// is turned. hypot drops the sign, which is put back from d: at scale 2 alone, -10 gives -5.
float CBaseGraphic::LayoutToLocalDistance(float d) const {
  FPOINT a, b;
  LayoutToLocalInto(FPOINT(0, 0), a);
  LayoutToLocalInto(FPOINT(0, d), b);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  return d < 0 ? -length : length;
}

// Here the probe runs along the graphic's own y axis, not the layout's.
float CBaseGraphic::LocalToLayoutDistance(float d) const {
  const FPOINT a = LocalToLayoutPoint(0, 0);
  const FPOINT b = LocalToLayoutPoint(0, d);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  return d < 0 ? -length : length;
}

float CBaseGraphic::LocalDistanceToPixels(float d, const CRealWnd& window) const {
  return window.RealToWindowLengthF(LocalToLayoutDistance(d));
}

// Reverse order of LocalDistanceToPixels: the window's zoom is undone first, then the graphic's
// placement.
float CBaseGraphic::PixelsToLocalDistance(float pixels, const CRealWnd& window) const {
  return LayoutToLocalDistance(window.WindowToRealLength(pixels));
}
