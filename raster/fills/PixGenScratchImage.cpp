#include "raster/fills/PixGenScratchImage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/ImageFillEntry.h"
#include "render/OutputRendering.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr int kVisibleMargin = 4;

// The library turns the other way, in hundredths of a degree.
int RotationHundredths(const CGraphic& graphic) {
  return static_cast<int>(std::trunc(graphic.Rotation * kDegreesPerRadian * -100));
}

int RotationFlags() { return 1 | (IsRenderingForOutput() ? 2 : 0); }

RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

RECT Grown(const RECT& r, int by) {
  return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// A device rectangle (band rows) in pixels of the scratch surface.
RECT ToSurface(const RECT& r, const CMaskBuffer& surface) {
  const int dx = surface.GetXOrigin(), dy = surface.GetYOrigin();
  return RECT{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
}

int Truncated(float value) { return static_cast<int>(std::trunc(value)); }

// Paints the bitmap into the surface: whole into D, or (clipped) its
// source S inside SV into D inside V.
int PaintInto(const CLeadBitmap& bitmap, CMaskBuffer& surface, const ScratchImageRects& r,
              bool whole) {
  HDC dc = surface.GetMemDC();
  if (!dc) return LEAD_ERROR_NO_MEMORY;
  const RECT D = ToSurface(r.D, surface);
  if (whole) {
    // Only the surface's own pixels are written, however large D is.
    const RECT all{0, 0, bitmap.GetWidth(), bitmap.GetHeight()};
    const RECT inside = Intersect(D, RECT{0, 0, surface.GetWidth(), surface.GetHeight()});
    if (inside.right <= inside.left) return LEAD_SUCCESS;
    return PaintLeadBitmap(&bitmap, dc, all, all, D, inside, SRCCOPY);
  }
  return PaintLeadBitmap(&bitmap, dc, r.S, r.SV, D, ToSurface(r.V, surface), SRCCOPY);
}

}  // namespace

RECT DeviceRectToImageRect(const RECT& bounds, int imageWidth, int imageHeight, const RECT& r) {
  const double bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
  if (bw <= 0 || bh <= 0) return RECT{0, 0, 0, 0};
  auto x = [&](LONG v) {
    return static_cast<LONG>(std::trunc((v - bounds.left) * imageWidth / bw));
  };
  auto y = [&](LONG v) {
    return static_cast<LONG>(std::trunc((v - bounds.top) * imageHeight / bh));
  };
  return RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

void ApplyColourAdjustments(CLeadBitmap& image, const BLENDFILESETTINGS& s) {
  // Each value truncated toward zero, applied only when that is not 0.
  if (const int hue = Truncated(s.BitmapHue)) image.ChangeHue(hue);
  if (const int contrast = Truncated(s.BitmapContrast)) image.ChangeContrast(contrast);
  if (const int brightness = Truncated(s.BitmapBrightness)) image.ChangeIntensity(brightness);
  if (const int saturation = Truncated(s.BitmapSaturation)) image.ChangeSaturation(saturation);
}

namespace {

// A new copy of the image in the cache, made from its current pixels (the
// main surface's when the engine has one), with the colour adjustments
// applied; null, the cache emptied, when no copy can be made.
CLeadBitmap* AdjustedCopy(ModifiedImageCache& cache, const CLeadBitmap& image,
                          const BLENDFILESETTINGS& settings) {
  CLeadBitmap* copy = SetLeadBitmapCopy(cache.Slot(), image);
  if (!copy) {
    cache.Release();
    return nullptr;
  }
  copy->FlushSurface(true);
  copy->DeletePreviewSurface();
  ApplyColourAdjustments(*copy, settings);
  return copy;
}

}  // namespace

CDIBRenderSurface* AdjustedPhotomaskSurface(CGraphic& graphic) {
  CBlender* blend = graphic.Blender;
  if (!graphic.IsPhotoMask() || !blend || !blend->HasColorAdjustments()) return nullptr;
  CLeadBitmap* image = blend->GetLeadBitmap();
  if (!image || !image->IsAllocated()) return nullptr;
  // While the adjustments are tried out live, the surface drawn shows them
  // already.
  if (image->GetBackupSurface() || image->GetPreviewSurface()) return nullptr;
  ModifiedImageCache& cache = blend->m_AdjustedPhotomask;
  if (!cache.IsValidFor(graphic)) {
    CLeadBitmap* copy = AdjustedCopy(cache, *image, blend->FileSettings);
    if (!copy) return nullptr;
    copy->LoadSurface(false);
    cache.Store(graphic);
  }
  COVBitmap* surface = cache.Image() ? cache.Image()->GetActiveSurface() : nullptr;
  return surface && surface->GetBits() ? surface : nullptr;
}

CLeadBitmap* ScratchWorkingImage(CGraphic& graphic, bool& modified) {
  modified = false;
  CBlender* blend = graphic.Blender;
  CLeadBitmap* image = blend ? blend->GetLeadBitmap() : nullptr;
  if (!image || !image->IsAllocated()) return nullptr;
  const auto& s = blend->FileSettings;
  modified = s.BitmapHue != 0 || s.BitmapContrast != 0 || s.BitmapBrightness != 0 ||
             s.BitmapSaturation != 0 || graphic.Rotation != 0 || graphic.Italic != 0 ||
             graphic.Shear != 0;
  // The paint reads the library form; an image the engine has drawn
  // before keeps its current pixels in its main surface, so a copy of that
  // is painted (never the adjusted preview surfaces, which would take the
  // adjustments twice).
  if (!modified && !image->GetSurface()) return image;
  ModifiedImageCache& cache = blend->m_ModifiedImage;
  if (cache.IsValidFor(graphic)) return cache.Image();
  CLeadBitmap* copy = AdjustedCopy(cache, *image, s);
  // Without a copy the image is painted as it is.
  if (!copy) return image;
  if (const int turn = RotationHundredths(graphic))
    copy->Rotate(turn, RotationFlags(), static_cast<int>(0xFFFFFFFFu));
  cache.Store(graphic);
  return copy;
}

ScratchImageRects PaintScratchColour(CGraphic& graphic, const EngineClipState& view,
                                     CMaskBuffer& colour, CLeadBitmap& image, bool modified) {
  colour.FillBytes(255);
  // A graphic kept out of colour management paints its image's own bytes.
  if (HDC dc = colour.GetMemDC()) {
    if (graphic.Flags6 & PF6_NO_CM)
      SetICMMode(dc, ICM_OFF);
    else
      graphic.ConfigCM(dc, nullptr);
  }
  ScratchImageRects r;
  const RECT R{view.clip[0], view.clip[1], view.clip[2], view.clip[3]};
  // The turned and slanted bounds: those of the prepared outline, as the
  // bilinear fill places the image, else the graphic's own.
  CNodeArray* const drawn = ScreenDrawNodes(graphic);
  const bool nodes = drawn && !drawn->Nodes.empty();
  r.D = MapRealRectToDevice(view, nodes ? drawn->CalcBounds() : graphic.GetRotatedBounds());
  r.V = Intersect(r.D, R);
  // Image pixels from the size of the graphic's own image.
  const CLeadBitmap* own = graphic.Blender->GetLeadBitmap();
  const int iw = own->GetWidth(), ih = own->GetHeight();
  r.S = DeviceRectToImageRect(r.D, iw, ih, r.D);
  r.SV = DeviceRectToImageRect(r.D, iw, ih, r.V);
  if (r.V.right > r.V.left) {
    r.SV = Grown(r.SV, kVisibleMargin);
    r.V = Grown(r.V, kVisibleMargin);
  }
  // Output and a changed image: the whole image into D; an unchanged image
  // on the screen only where it is seen. A failure leaves white.
  PaintInto(image, colour, r, IsRenderingForOutput() || modified);
  return r;
}

bool PaintScratchAlpha(CGraphic& graphic, CMaskBuffer& alpha, const ScratchImageRects& rects,
                       bool modified) {
  const CLeadBitmap* own = graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
  const bool transparent = own && own->GetBitsPerPixel() == 32 && graphic.HasTransBitmap();
  alpha.FillBytes(transparent ? 0 : 255);
  if (!transparent) return false;
  CLeadBitmap* mask = graphic.Blender->GetInvertedAlphaMask(own, false, graphic.Rotation);
  if (!mask) return true;
  std::unique_ptr<CLeadBitmap> turned;
  if (const int turn = RotationHundredths(graphic)) {
    turned = std::make_unique<CLeadBitmap>();
    // Turned as the image is; corners the turn opens stay transparent.
    if (turned->CopyFrom(*mask) != LEAD_SUCCESS ||
        turned->Rotate(turn, RotationFlags(), static_cast<int>(0xFFFFFFFFu)) != LEAD_SUCCESS)
      turned.reset();
  }
  const CLeadBitmap& painted = turned ? *turned : *mask;
  // A changed image was painted whole into D: its alpha goes the same way,
  // so that the two stay aligned.
  const int result = PaintInto(painted, alpha, rects, IsRenderingForOutput() || modified);
  if (result != LEAD_SUCCESS && IsRenderingForOutput()) {
    const char* reason = ImageFillErrorText(result);
    TraceMsg("Large render transparent image fill: PaintDC() failed with error: %s", reason);
    throw std::runtime_error(FormatTemp("Paint into alpha scratch failed (%s).", reason));
  }
  return true;
}
