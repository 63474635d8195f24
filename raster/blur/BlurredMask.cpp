/*
 * Records where a blurred mask lies on the device and works out which part of its pixels a draw
 * needs. SetDeviceRect derives the mapping from the current bitmap size, NewBitmapClip sends a
 * rectangle through that mapping, and NeedsNewBitmapClip compares the result with BlurRect. Apart
 * from the copy constructor nothing here writes BlurRect, so whoever blurs the mask has to store
 * it.
 */
#include "raster/blur/BlurredMask.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "geometry/forms/ValueText.h"
#include "graphics/Graphic.h"
#include "raster/blur/StackBlur.h"

namespace {

constexpr int kSpeedTag = 31;  // the "Speed" trace tag

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
  return r;
}

}  // namespace

void BlurredMaskDeleter::operator()(CBlurredMask* mask) const { delete mask; }

// Mapping is not copied, so a copy needs SetDeviceRect before device rectangles are mapped through
// it.
CBlurredMask::CBlurredMask(const CBlurredMask& other)
    : COVBitmap(other),
      NeedsRebuild(other.NeedsRebuild),
      BuildLevel(other.BuildLevel),
      DeviceRect(other.DeviceRect),
      BlurRect(other.BlurRect),
      Scale(other.Scale),
      Slant(other.Slant),
      ShadowBlurRect(other.ShadowBlurRect) {
  std::copy_n(other.Params, 4, Params);
}

COVBitmap* CBlurredMask::Clone() const { return new CBlurredMask(*this); }

RECT CBlurredMask::MapDeviceRect(const RECT& device) const {
  return DeviceRectToBitmap(Mapping, device);
}

RECT CBlurredMask::NewBitmapClip(const RECT& visible, const RECT& needed, bool clipAlways) const {
  RECT r = needed;
  const long vw = visible.right - visible.left, vh = visible.bottom - visible.top;
  // With a visible width of 400, a needed width of 700 is kept whole and one of 900 is cut to the
  // visible part.
  if (clipAlways || (needed.right - needed.left) > 2 * vw || (needed.bottom - needed.top) > 2 * vh)
    r = Intersect(needed, visible);
  r = MapDeviceRect(r);
  const int w = const_cast<CBlurredMask*>(this)->GetWidth();
  const int h = const_cast<CBlurredMask*>(this)->GetHeight();
  // An empty cut stays the empty rectangle at the origin.
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return Intersect(r, RECT{0, 0, w, h});
}

bool CBlurredMask::NeedsNewBitmapClip(const RECT& visible, const RECT& needed,
                                      bool clipAlways) const {
  const RECT n = NewBitmapClip(visible, needed, clipAlways);
  DebugTraceTagOnly(kSpeedTag, "rNewBitmapClip %s  rLastBitmapClipRect %s", FormatCRect(n).c_str(),
                    FormatCRect(BlurRect).c_str());
  // An empty part is all zero, so it counts as covered when BlurRect starts at (0, 0).
  return n.left < BlurRect.left || n.top < BlurRect.top || n.right > BlurRect.right ||
         n.bottom > BlurRect.bottom;
}

void CBlurredMask::SetDeviceRect(const RECT& device) {
  DeviceRect = device;
  Mapping.originX = device.left;
  Mapping.originY = device.top;
  const int w = GetWidth(), h = GetHeight();
  // A 200 pixel wide mask over 400 device pixels gets the ratio 2. The ratio goes stale when the
  // bitmap is resized; an empty bitmap gets 1 instead of a division by zero.
  Mapping.scaleX = w > 0 ? static_cast<double>(device.right - device.left) / w : 1.0;
  Mapping.scaleY = h > 0 ? static_cast<double>(device.bottom - device.top) / h : 1.0;
}
