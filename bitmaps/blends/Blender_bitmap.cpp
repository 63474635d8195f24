// The placed bitmap drawn into a device context (the blend cache's, or a
// printer's) or through the owner's output driver: the bitmap's
// saturation, contrast and brightness change a copy, a rotated owner gets a
// rotated copy over its rotated bounds, and the inverted alpha of a
// transparent 32-bit bitmap goes into the cache's alpha scratch, which the
// transparency combine reads. CMYK planes are merged into one RGB picture
// for it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "exchange/PSOut.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

}  // namespace

bool CBlender::DrawBitmap(HDC dc, const RECT& clip, CLeadBitmap* replacement) {
  CFuncTrace trace("DrawBitmap", nullptr);
  if (HasPlanes()) return DrawCMYKBitmap(dc, clip, replacement != nullptr);
  CLeadBitmap* drawn = replacement ? replacement : Bitmap;
  const CRealWnd* window = GetWindow();
  if (!drawn || !drawn->IsAllocated() || !window) return false;

  const bool output = CBlenderCache::IsStripRendering();
  RECT D = window->RealToWindowRect(CBaseGraphic::GetBaseBoundsNormalized(Owner));
  const RECT C = output ? clip : window->GetClientRect();
  if (Owner->IsPhotoMask()) D = CalcBitmapDeviceRect(drawn);

  // Saturation, contrast and brightness change a copy of the bitmap, never
  // the record's pixels: saturation first, then the turn, then contrast
  // and brightness as the paint settings (each truncated to whole tenths
  // of a per cent). A rotated owner draws a copy turned like it (the
  // library turns the other way), grown to hold the turned image: it
  // covers the owner's rotated bounds, where it is placed.
  const int saturation = static_cast<int>(std::trunc(FileSettings.BitmapSaturation));
  const int contrast = static_cast<int>(std::trunc(FileSettings.BitmapContrast));
  const int brightness = static_cast<int>(std::trunc(FileSettings.BitmapBrightness));
  const int hundredths = static_cast<int>(std::trunc(Owner->Rotation * kDegreesPerRadian * -100));
  std::unique_ptr<CLeadBitmap> processed;
  if (saturation != 0 || contrast != 0 || brightness != 0 || hundredths != 0) {
    processed = std::make_unique<CLeadBitmap>();
    // Without a copy the bitmap is drawn as it is.
    if (processed->CopyFrom(*drawn) != LEAD_SUCCESS) processed.reset();
  }
  if (processed) {
    if (saturation != 0) processed->ChangeSaturation(saturation);
    if (hundredths != 0 &&
        processed->Rotate(hundredths, 1 | (output ? 2 : 0), -1) == LEAD_SUCCESS &&
        !Owner->IsPhotoMask())
      D = window->RealToWindowRect(Owner->GetRotatedBounds());
    if (contrast != 0) processed->ChangeContrast(contrast);
    if (brightness != 0) processed->ChangeIntensity(brightness);
    drawn = processed.get();
  }

  if (CPSOut* driver = GetOwnerDriver()) {
    // The vector output places the bitmap at its own device rectangle.
    const RECT& at = (Rect.right > Rect.left && Rect.bottom > Rect.top) ? Rect : D;
    const std::string profile = Owner->GetProfileName(false);
    const bool transparent =
        replacement || (Owner->HasTransBitmap() && drawn->GetBitsPerPixel() == 32);
    return PSDrawBitmapWithTrans(driver, at, *drawn, transparent, profile.c_str(),
                                 static_cast<int>(Owner->GetEffectiveRenderingIntent()),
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

bool CBlender::DrawCMYKBitmap(HDC dc, const RECT& clip, bool replacement) {
  TraceMsg("DrawCMYKBitmap(%s)", Owner ? Owner->Name : "");
  const CRealWnd* window = GetWindow();
  int w = 0, h = 0;
  if (!window || !m_pImageList || !m_pImageList->AreReady(w, h)) return false;
  const bool output = CBlenderCache::IsStripRendering();
  RECT D = window->RealToWindowRect(Owner->GetRotatedBounds());
  const RECT C = output ? clip : window->GetClientRect();

  // A rotated owner turns a copy of the planes with it; the record's own
  // planes are drawn otherwise.
  const int hundredths = static_cast<int>(std::trunc(Owner->Rotation * kDegreesPerRadian * -100));
  const BLENDPLANES* planes = m_pImageList.get();
  BLENDPLANES turned;
  if (hundredths != 0) {
    turned.Count = 4;
    bool copied = true;
    for (int i = 0; i < 4 && copied; ++i) {
      turned.Planes[i] = new CLeadBitmap();
      copied = turned.Planes[i]->CopyFrom(*m_pImageList->Planes[i]) == LEAD_SUCCESS;
    }
    if (copied && turned.RotateAll(hundredths, 1 | (output ? 2 : 0), 0) == LEAD_SUCCESS &&
        turned.AreReady(w, h))
      planes = &turned;
  }

  // The planes merged into one 32-bit picture: through the owner's CMYK
  // profile to the workspace (output) or device (screen) profile, else by
  // plain ink subtraction.
  CLeadBitmap merged;
  if (planes->MergeInto(merged) != LEAD_SUCCESS) return false;
  const std::string profile =
      CICCProfilesList::Get().FindProfilePath(Owner->GetProfileName(false).c_str());
  std::string target = output
                           ? CICCProfilesList::Get().FindProfilePath(GetWorkspaceProfile().c_str())
                           : GetDeviceProfilePath();
  if (target == "None") target.clear();
  const CBitmapCM* transform =
      profile.empty() ? nullptr
                      : GetColorTransform(profile.c_str(), target.c_str(),
                                          GetIccIntent(Owner->GetEffectiveRenderingIntent()));
  if (transform && transform->IsInputCMYK()) {
    TraceMsg("DrawCMYKBitmap(): profiles: %s => %s", profile.c_str(), target.c_str());
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<std::uint32_t> inks(count), pixels(count);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= (planes->Planes[i]->GetPixel(x, y) & 0xFFu) << (8 * i);
        inks[static_cast<std::size_t>(y) * w + x] = v;
      }
    transform->TranslateBitmapBits(inks.data(), pixels.data(), count);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        merged.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * w + x]);
  }
  if (Owner->IsPhotoMask()) D = CalcBitmapDeviceRect(&merged);

  if (CPSOut* driver = GetOwnerDriver()) {
    const RECT& at = (Rect.right > Rect.left && Rect.bottom > Rect.top) ? Rect : D;
    return driver->DrawBitmap(at.left, at.top, at.right, at.bottom, &merged, replacement ? 1 : 0,
                              Owner->GetProfileName(false).c_str(), Owner->Name,
                              static_cast<int>(Owner->GetEffectiveRenderingIntent()), 1, 0,
                              Owner->Rotation) != 0;
  }
  const RECT all{0, 0, merged.GetWidth(), merged.GetHeight()};
  const RECT bandD = m_Cache.ToBand(D);
  RECT bandClip = m_Cache.ToBand(C);
  if (!output) {
    const RECT given = m_Cache.ToBand(clip);
    bandClip = RECT{std::max(bandClip.left, given.left), std::max(bandClip.top, given.top),
                    std::min(bandClip.right, given.right), std::min(bandClip.bottom, given.bottom)};
  }
  return PaintLeadBitmap(&merged, dc, all, all, bandD, bandClip, SRCCOPY) == 1;
}
