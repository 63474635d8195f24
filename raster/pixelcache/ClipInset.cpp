/*
 * Fits a graphic's pixel cache to the part of it inside the update rectangle, decides whether it
 * must be drawn again, and applies the blend's transparency to its coverage. SetClipInset comes
 * first, since it creates the buffers and stores the effect rectangle, insets and margin from
 * which the other two functions work. The buffers live in the graphic's cache record and are
 * replaced when the needed size changes, so a pointer to them must not be held across that call.
 */
#include "raster/pixelcache/ClipInset.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "raster/fills/TransparencyParams.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/LinearAlphaRamp.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/RadialAlphaRamp.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/partdraw.h"

namespace {

constexpr DWORD kEffectParts = 0x867;
constexpr DWORD kPF3RasterChanged = 0x40;
constexpr DWORD kEOPendingDraw = 0x8;

bool NeedsAlphaImage(CGraphic& g) {
  const CBlender* b = g.Blender;
  const bool imageFill = b && b->Kind == 12 && (g.Flags5 & PF5_IMAGE_FILL);
  return imageFill || (g.Flags4 & PF4_TRANSBITMAP) || (g.Flags4 & PF4_SOFTSHADOW_ALPHA) ||
         g.HasFeather();
}

bool SameInsets(const AGGPixBuf& p, const RECT& inset) {
  return p.insetLeft == inset.left && p.insetTop == inset.top && p.insetRight == inset.right &&
         p.insetBottom == inset.bottom;
}

void StoreInsets(AGGPixBuf& p, const RECT& inset) {
  p.insetLeft = inset.left;
  p.insetTop = inset.top;
  p.insetRight = inset.right;
  p.insetBottom = inset.bottom;
  TraceMsg("SetClipInset: top %d", inset.top);
}

}  // namespace

// Answers true when the cache is new, shared or seen through different insets, and false when the
// kept pixels still fit or nothing is visible and no cache exists. True does not promise a pixel
// buffer: it is also the answer for the raster engine and after a failed allocation, so callers
// must check the record.
bool SetClipInset(PixelCacheState& state, CGraphic& graphic) {
  if (IsAGG2DrawingEngine()) return true;
  PixelCacheRecord& record = PixelCacheOf(graphic);
  AGGPixBuf* old = record.pixbuf.get();
  // Copied now because the insets are overwritten below and the old buffer may be destroyed.
  const RECT oldInset = old ? RECT{old->insetLeft, old->insetTop, old->insetRight, old->insetBottom}
                            : RECT{0, 0, 0, 0};
  RECT effect{}, plain{};
  graphic.GetEffectDeviceRect(effect, kEffectParts);
  graphic.GetEffectDeviceRect(plain, 0);
  // How far the effects reach past the plain shape on each side: a shape from 100 to 200 with
  // effects from 90 to 215 has 10 on the left and 15 on the right.
  const RECT extension{plain.left - effect.left, plain.top - effect.top, effect.right - plain.right,
                       effect.bottom - plain.bottom};
  RECT visible{std::max(effect.left, state.update.left), std::max(effect.top, state.update.top),
               std::min(effect.right, state.update.right),
               std::min(effect.bottom, state.update.bottom)};
  // The hidden strip on each side. An effect from 0 to 300 under an update from 50 to 250 has
  // insets of 50 left and right and a width of 200.
  const RECT inset{visible.left - effect.left, visible.top - effect.top,
                   effect.right - visible.right, effect.bottom - visible.bottom};
  const int w = visible.right - visible.left;
  const int h = visible.bottom - visible.top;
  if (w < 1 || h < 1) {
    // Out of the update rectangle: the old buffers stay, re-keyed only.
    if (!old) return false;
    StoreInsets(*old, inset);
    old->effectRect = effect;
    return record.shared || !SameInsets(*old, oldInset);
  }
  // The blur width plus a twentieth of the visible height, above and below: 200 rows with a blur
  // of 6 give a margin of 16 and a height of 232. The width gets no margin.
  const int margin = static_cast<int>(GetBlurWidth(graphic) + 0.05 * h);
  const int height = h + 2 * margin;
  bool created = false;
  if (!record.surface || !old || record.surface->GetWidth() != w ||
      record.surface->GetHeight() != height) {
    record.DropPixels();
    // Shapes under 5 x 5 device pixels, measured without effects, borrow one common surface
    // instead of each holding their own.
    const bool small = (plain.right - plain.left) < 5 && (plain.bottom - plain.top) < 5;
    CDIBRenderSurface* surface = nullptr;
    if (!small) {
      auto own = std::make_unique<CDIBRenderSurface>();
      if (own->Create(w, height, RS_TOPDOWN | RS_NODEFAULTS, nullptr)) {
        record.ownSurface = std::move(own);
        surface = record.ownSurface.get();
      }
    } else {
      if (!state.sharedSurface) {
        state.sharedSurface = std::make_unique<CDIBRenderSurface>();
        state.sharedSurface->Create(w, height, RS_TOPDOWN | RS_NODEFAULTS, nullptr);
      } else if (state.sharedSurface->GetWidth() != 0) {
        state.sharedSurface->FillBytes(255);
      }
      // The shared surface grows to the largest small graphic it serves.
      if (state.sharedSurface->GetWidth() < w || state.sharedSurface->GetHeight() < height)
        state.sharedSurface->Create(std::max(w, state.sharedSurface->GetWidth()),
                                    std::max(height, state.sharedSurface->GetHeight()),
                                    RS_TOPDOWN | RS_NODEFAULTS, nullptr);
      if (state.sharedSurface->IsAllocated()) {
        surface = state.sharedSurface.get();
        record.shared = true;
      }
    }
    if (!surface) {
      ++state.fallbacks;
      return true;
    }
    auto pixbuf = std::make_unique<AGGPixBuf>();
    if (!pixbuf->Attach(*surface, effect, inset, extension)) {
      record.DropPixels();
      ++state.fallbacks;
      return true;
    }
    // A shared surface larger than this graphic is seen through a record
    // of this graphic's size.
    if (record.shared && (pixbuf->width != w || pixbuf->height != height)) {
      // This record owns a colour buffer of its own size, apart from the shared surface. Init sets
      // no effect rectangle, so it is filled in here; the insets follow further down.
      pixbuf = std::make_unique<AGGPixBuf>();
      if (!pixbuf->Init(w, height)) {
        record.DropPixels();
        ++state.fallbacks;
        return true;
      }
      pixbuf->effectRect = effect;
      pixbuf->effectExtension = extension;
    }
    record.surface = surface;
    pixbuf->ClearColour();
    // Set after Attach or Init, both of which zero the margin and the transparent flag.
    pixbuf->margin = margin;
    if (state.target && (state.target->GetFlags() & RS_TRANS)) {
      pixbuf->transparentTarget = 1;
      TraceMsg("Rendering in transparent mode");
    }
    record.pixbuf = std::move(pixbuf);
    if (NeedsAlphaImage(graphic)) {
      record.alphaImage = std::make_unique<CDIBRenderSurface>();
      record.alphaImage->Create(w, height, RS_TOPDOWN | RS_NODEFAULTS, nullptr);
    }
    created = true;
  }
  AGGPixBuf& p = *record.pixbuf;
  if (record.shared) record.surface->FillBytes(255);
  StoreInsets(p, inset);
  p.effectExtension = extension;
  p.effectRect = effect;
  state.Touch(graphic);
  // Another graphic may have drawn into the shared surface since, so its contents never count as
  // kept.
  if (record.shared || created) return true;
  return !SameInsets(p, oldInset);
}

bool AGGPBCacheNeedsRender(CGraphic& graphic, DWORD flags, bool force) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  const AGGPixBuf* p = record ? record->pixbuf.get() : nullptr;
  bool resized = true;
  if (p) {
    const int dw =
        (p->effectRect.right - p->effectRect.left) - (p->previousRect.right - p->previousRect.left);
    const int dh =
        (p->effectRect.bottom - p->effectRect.top) - (p->previousRect.bottom - p->previousRect.top);
    // One pixel of difference, as rounding can cause when a graphic moves, is no resize: 100 to
    // 101 wide passes, 102 does not. Positions are not compared. Without a buffer, resized stays
    // true.
    resized = std::abs(dw) > 1 || std::abs(dh) > 1;
  }
  const bool result = (record && record->shared) || resized || (flags & DE_REGENDEV) ||
                      (graphic.Type & kEOPendingDraw) || force ||
                      (graphic.Flags3 & kPF3RasterChanged);
  // Cleared after the result is worked out, because the test reads the pending state. The caller
  // must act on the answer, as a second call may no longer give it.
  graphic.ClearPendingDrawFlag();
  return result;
}

// Changes coverage, not colour, so it has to run before MergeCoverageIntoAlpha to show. It scales
// what is there, so repeating it on the same coverage fades the graphic further.
void ApplyTransparencyEffect(CGraphic& graphic) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  AGGPixBuf* p = record ? record->pixbuf.get() : nullptr;
  const CBlender* blend = graphic.Blender;
  if (!p || !p->coverage || !blend) return;
  // The ramp's peak and strength as the raster engine's transparency
  // takes them; a strength that is not a number counts as 0.
  const auto opacity = static_cast<BYTE>(TransparencyPeak(blend->Transparency));
  const float strength = blend->TransparencyStrength;
  const auto fallOff = static_cast<BYTE>(std::isnan(strength) ? 0 : TransparencyOpacity(strength));
  // Insets stored by SetClipInset are not negative, so the area is the full width and the rows
  // between the margins: 16 to 216 for a height of 232 and a margin of 16.
  const int left = std::max(-p->insetLeft, 0);
  const int top = std::max(p->margin - p->insetTop, p->margin);
  const int right = std::min(p->width + p->insetRight, p->width);
  const int bottom = std::min(p->height + p->insetBottom - p->margin, p->height - p->margin);
  if (left >= right || top >= bottom) return;
  // The anchors: the blend's transparency points through the view into
  // device pixels, then into the cache.
  FPOINT a[3];
  const CRealWnd* window = GetDrawingWindow(graphic);
  for (int i = 0; i < 3; ++i) {
    const FPOINT& local = blend->ControlPoints[1][i];
    const FPOINT layout = graphic.LocalToLayoutPoint(local.x, local.y);
    const FPOINT device = window ? window->RealToWindowF(layout) : layout;
    // Cache row 0 lies one margin above the first visible row. With effect top 90, inset 10 and
    // margin 16 it is device row 84, so a point at 100 lands on row 16.
    a[i] = FPOINT(device.x - static_cast<float>(p->effectRect.left + p->insetLeft),
                  device.y - static_cast<float>(p->effectRect.top + p->insetTop - p->margin));
  }
  switch (blend->Type) {
    case 2:
    case 12:
    case 13: {
      LinearAlphaRamp ramp;
      const bool rev = blend->TransparencyReverse != 0;
      // A reversed linear ramp swaps its end points; the radial one is passed the flag instead.
      const FPOINT& from = rev ? a[1] : a[0];
      const FPOINT& to = rev ? a[0] : a[1];
      ramp.Setup(from.x, from.y, to.x, to.y, fallOff, opacity);
      ApplyLinearAlphaRamp(left, top, right, bottom, *p, ramp);
      break;
    }
    case 3:
    case 4: {
      RadialAlphaRamp ramp;
      ramp.Setup(a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, blend->Type == 4, fallOff, opacity,
                 blend->TransparencyReverse != 0);
      ApplyRadialAlphaRamp(left, top, right, bottom, *p, ramp);
      break;
    }
    default:
      for (int y = top; y < bottom; ++y) {
        BYTE* c = p->CoverageRow(y);
        // Uniform transparency: opacity 128 turns coverage 255 into 128, and opacity 255 leaves it
        // unchanged.
        for (int x = left; x < right; ++x) c[x] = static_cast<BYTE>((opacity * (c[x] + 1)) >> 8);
      }
      break;
  }
}
