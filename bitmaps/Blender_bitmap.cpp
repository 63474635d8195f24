// The placed bitmap drawn into a device context (the blend cache's, or a
// printer's) or through the owner's output driver: a rotated owner gets a
// rotated copy over its rotated bounds, and the inverted alpha of a
// transparent 32-bit bitmap goes into the cache's alpha scratch, which the
// transparency combine reads.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "bitmaps/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "exchange/PSOut.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "render/RealWnd.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

}  // namespace

float CBlender::GetBytesPerPixel() const {
  if (!Bitmap) return 1.0f;
  return static_cast<float>(Bitmap->GetBitsPerPixel() / 8.0);
}

bool CBlender::DrawBitmap(HDC dc, const RECT& clip, CLeadBitmap* replacement) {
  CFuncTrace trace("DrawBitmap", nullptr);
  CLeadBitmap* drawn = replacement ? replacement : Bitmap;
  const CRealWnd* window = GetWindow();
  if (!drawn || !drawn->IsAllocated() || !window) return false;

  const bool output = CBlenderCache::IsStripRendering();
  RECT D = window->RealToWindowRect(CBaseGraphic::GetBaseBoundsNormalized(Owner));
  const RECT C = output ? clip : window->GetClientRect();
  if (Owner->IsPhotoMask()) D = CalcBitmapDeviceRect(drawn);

  // A rotated owner draws a copy turned like it (the library turns the
  // other way), grown to hold the turned image: it covers the owner's
  // rotated bounds, where it is placed.
  std::unique_ptr<CLeadBitmap> turned;
  const int hundredths = static_cast<int>(std::trunc(Owner->Rotation * kDegreesPerRadian * -100));
  if (hundredths != 0) {
    turned = std::make_unique<CLeadBitmap>();
    if (turned->CopyFrom(*drawn) == LEAD_SUCCESS &&
        turned->Rotate(hundredths, 1 | (output ? 2 : 0), -1) == LEAD_SUCCESS) {
      drawn = turned.get();
      if (!Owner->IsPhotoMask()) D = window->RealToWindowRect(Owner->GetRotatedBounds());
    }
  }

  if (CPSOut* driver = GetOwnerDriver()) {
    // The vector output places the bitmap at its own device rectangle.
    const RECT& at = (Rect.right > Rect.left && Rect.bottom > Rect.top) ? Rect : D;
    const std::string profile = Owner->GetProfileName(false);
    return driver->DrawBitmap(at.left, at.top, at.right, at.bottom, drawn, replacement ? 1 : 0,
                              profile.c_str(), Owner->Name,
                              static_cast<int>(Owner->GetEffectiveRenderingIntent()), 1, 0,
                              Owner->Rotation) != 0;
  }

  const RECT all{0, 0, drawn->GetWidth(), drawn->GetHeight()};
  if (g_bPrinting && g_bDirectBitmapPrint) return PrintLeadBitmap(drawn, dc, D) == 1;

  const RECT bandD = m_Cache.ToBand(D);
  const RECT bandC = m_Cache.ToBand(C);
  // The visible part: the clip rectangle inside the area to draw.
  RECT bandClip = bandC;
  if (!output) {
    const RECT given = m_Cache.ToBand(clip);
    bandClip = RECT{std::max(bandC.left, given.left), std::max(bandC.top, given.top),
                    std::min(bandC.right, given.right), std::min(bandC.bottom, given.bottom)};
  }
  bool result = PaintLeadBitmap(drawn, dc, all, all, bandD, bandClip, SRCCOPY) == 1;

  // The inverted alpha of a transparent 32-bit bitmap, painted like it.
  if (drawn->GetBitsPerPixel() == 32 && Owner->HasTransBitmap()) {
    CLeadBitmap* mask = GetInvertedAlphaMask(drawn, false, hundredths / 100.0);
    CDIBRenderSurface* scratch = m_Cache.pAlphaScratch;
    if (mask && scratch && scratch->GetMemDC()) {
      const RECT maskAll{0, 0, mask->GetWidth(), mask->GetHeight()};
      result = PaintLeadBitmap(mask, scratch->GetMemDC(), maskAll, maskAll, bandD, bandClip,
                               SRCCOPY) == 1;
      if (!result && IsRenderingForOutput())
        throw std::runtime_error("Paint into alpha scratch failed.");
    }
  }
  return result;
}
