/*
 * Brings a graphic's pixel cache up to date. AGGPBRenderCache sets the clip mapping, rebuilds the
 * paths, decides whether the old pixels still serve, and if not picks one painter by the graphic's
 * flags and blend. Painters write colour and coverage as separate buffers; feather and
 * transparency then change the coverage, and the merge puts it into the colour's alpha last. The
 * mapping in the state must be current before a painter runs, because rasterizing coverage reads
 * its clip.
 */
#include "raster/pixelcache/RenderCache.h"

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/FastSimpleFill.h"
#include "raster/FillDispatch.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EllipticFillRamp.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/LinearFillRamp.h"
#include "raster/pixelcache/PaintBitmap.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/RadialFillRamp.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kPF3RasterChanged = 0x40;

AGGPixBuf* CacheOf(CGraphic& graphic) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  return record ? record->pixbuf.get() : nullptr;
}

// The blend's colour anchor i through the view into the cache's pixels.
FPOINT ColourAnchor(CGraphic& graphic, const AGGPixBuf& p, int i) {
  const FPOINT& local = graphic.Blender->ControlPoints[0][i];
  const FPOINT layout = graphic.LocalToLayoutPoint(local.x, local.y);
  const CRealWnd* window = GetDrawingWindow(graphic);
  const FPOINT device = window ? window->RealToWindowF(layout) : layout;
  // Measured from cache pixel (0, 0): effect left 100 and inset 8 put device x 120 at cache x 12.
  // The margin rows lie above the inset, so they are added back in y.
  return FPOINT(device.x - static_cast<float>(p.effectRect.left + p.insetLeft),
                device.y - static_cast<float>(p.effectRect.top + p.insetTop - p.margin));
}

// The painters' common start: colour cleared, the shape's coverage over a
// full coverage, the cache valid.
void CommonStart(PixelCacheState& state, CGraphic& graphic, AGGPixBuf& cache, BYTE& coverageValid) {
  cache.ClearColour();
  // Full coverage is the starting point and stays as it is when the record has no paths, so the
  // whole cache then shows.
  cache.FillCoverage(255);
  coverageValid = 1;
  if (PixelCacheRecord* record = graphic.PixelCache.get(); record && record->paths)
    AGGPBRasterizeCoverage(*record->paths, graphic, cache, 0, state.mapping.clip[1]);
  cache.valid = 1;
}

// The visible rows of the cache, each pixel from rule(x, y).
template <class Rule>
void PaintVisible(AGGPixBuf& cache, Rule rule) {
  // A positive margin is skipped at both ends: height 100 and margin 4 paint rows 4 to 95. A
  // negative one is ignored, which keeps the rows inside the buffer.
  const int first = std::max(0, cache.margin);
  const int end = std::min(cache.height, cache.height - cache.margin);
  for (int y = first; y < end; ++y) {
    auto* row = reinterpret_cast<DWORD*>(cache.ColourRow(y));
    rule(y, row);
  }
}

// Whether gradients show: not hidden on the graphic, and on the screen
// unless the view hides them.
bool GradientsShown(CGraphic& graphic) {
  return AreGradientsShown(graphic, IsRenderingForOutput(), GetDrawingViewFlags(graphic));
}

bool TransparencyShown(CGraphic& graphic) {
  return IsTransparencyShown(graphic, IsRenderingForOutput(), GetDrawingViewFlags(graphic));
}

}  // namespace

// Red, COLORREF 0x0000FF, comes out as 0xFFFF0000, already opaque.
DWORD CacheFillPixel(CGraphic& graphic) {
  const CColor6 fill = graphic.GetFillColor();
  COLORREF c = fill.ToCOLORREF();
  // An unset fill becomes white here, where DrawColour for strokes takes black.
  if (c == 0xFFFFFFFFu) c = 0x00FFFFFF;
  c &= 0x00FFFFFF;
  CMTranslateColor(&graphic, c, fill, true);
  // The cache holds blue in byte 0: the COLORREF's red and blue exchanged.
  return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool AGGPBPaintSolid(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid, BYTE&) {
  AGGPixBuf* cache = CacheOf(graphic);
  if (!cache) return true;
  CommonStart(state, graphic, *cache, coverageValid);
  cache->FillVisible(CacheFillPixel(graphic));
  // The coverage is still separate from the alpha here; AGGPBRenderCache sets this to 1 once it
  // has merged them.
  cache->blendCoverage = 0;
  return true;
}

// Kinds 1, 5 and 6 take the linear ramp, 2 the radial and 3 the elliptic one, which needs a third
// anchor. Another kind, no blend or a failed Setup ends in the flat fill colour.
bool AGGPBPaintGradient(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid, BYTE&) {
  AGGPixBuf* cache = CacheOf(graphic);
  if (!cache) return true;
  CommonStart(state, graphic, *cache, coverageValid);
  const CBlender* blend = graphic.Blender;
  const LONG kind = blend ? blend->Kind : 0;
  bool painted = false;
  if (blend && (kind == 1 || kind == 5 || kind == 6)) {
    const FPOINT a = ColourAnchor(graphic, *cache, 0), b = ColourAnchor(graphic, *cache, 1);
    LinearFillRamp ramp;
    if (ramp.Setup(graphic, a.x, a.y, b.x, b.y)) {
      PaintVisible(*cache, [&](int y, DWORD* row) {
        // The linear ramp keeps per-row state, so the row is set before its pixels are read.
        ramp.SetRow(y);
        for (int x = 0; x < cache->width; ++x) row[x] = ramp.PixelAt(x);
      });
      painted = true;
    }
  } else if (blend && kind == 2) {
    const FPOINT a = ColourAnchor(graphic, *cache, 0), b = ColourAnchor(graphic, *cache, 1);
    RadialFillRamp ramp;
    if (ramp.Setup(graphic, a.x, a.y, b.x, b.y)) {
      PaintVisible(*cache, [&](int y, DWORD* row) {
        for (int x = 0; x < cache->width; ++x) row[x] = ramp.PixelAt(x, y);
      });
      painted = true;
    }
  } else if (blend && kind == 3) {
    const FPOINT a = ColourAnchor(graphic, *cache, 0), b = ColourAnchor(graphic, *cache, 1),
                 c = ColourAnchor(graphic, *cache, 2);
    EllipticFillRamp ramp;
    if (ramp.Setup(graphic, a.x, a.y, b.x, b.y, c.x, c.y)) {
      PaintVisible(*cache, [&](int y, DWORD* row) {
        for (int x = 0; x < cache->width; ++x) {
          std::uint32_t pixel = row[x];
          ramp.ColourAt(pixel, x, y);
          // The elliptical table leaves the fourth byte 0; the merge takes
          // the coverage alone.
          row[x] = pixel | 0xFF000000u;
        }
      });
      painted = true;
    }
  }
  if (!painted) cache->FillVisible(CacheFillPixel(graphic));
  cache->blendCoverage = 0;
  return true;
}

bool RenderSoftShadow_AGGPixBuf(PixelCacheState& state, CGraphic& shadow, BYTE& coverageValid) {
  TraceMsg("[%s] RenderSoftShadow_AGGPixBuf", CBaseGraphic::GetNameSafe(&shadow));
  SetClipInset(state, shadow);
  AGGPixBuf* cache = CacheOf(shadow);
  // The caller takes false as nothing painted and leaves out the merge.
  if (!cache) return false;
  cache->ClearColour();
  cache->FillVisible(CacheFillPixel(shadow));
  PixelCacheRecord& record = PixelCacheOf(shadow);
  // Multiplying the ink into the coverage needs it full first; cleared coverage would stay 0.
  cache->FillCoverage(255);
  coverageValid = 1;
  // The shadow bitmap, black on white in the graphic's shape, when the
  // soft-shadow code made one into the alpha-image surface; else the
  // shape's own coverage.
  const float opacity = shadow.Blender ? 1.0f - shadow.Blender->Transparency : 1.0f;
  if (record.alphaImage && record.alphaImage->IsAllocated()) {
    MultiplyMaskByInkCoverage(*record.alphaImage, *cache, opacity);
  } else if (record.paths) {
    AGGPBRasterizeCoverage(*record.paths, shadow, *cache, 0, state.mapping.clip[1]);
  }
  cache->blendCoverage = 0;
  cache->valid = 1;
  return true;
}

void AGGPBRenderCache(PixelCacheState& state, CGraphic& graphic, DWORD drawFlags,
                      bool forClipping) {
  SetClipMapping(state, graphic, forClipping);
  PixelCacheRecord& record = PixelCacheOf(graphic);
  if (!record.paths) record.paths = std::make_unique<AGGPathStore>();
  // Done even when the pixels are kept or there is no buffer, since strokes are drawn from these
  // paths.
  record.paths->BuildFromNodes(graphic, state.mapping);
  AGGPixBuf* cache = record.pixbuf.get();
  if (cache) {
    const CBlender* blend = graphic.Blender;
    const LONG kind = blend ? blend->Kind : 0;
    const LONG trans = blend ? blend->Type : 0;
    bool paint = true;
    // While rubber-banding, the pixels are left alone under the AGG2 engine, and for plain fills
    // when fast simple fill is on.
    if (drawFlags & DE_RUBBER) {
      if (IsAGG2DrawingEngine()) paint = false;
      if (IsFastSimpleFillOn() && kind == 0 && trans == 0) paint = false;
    }
    if (paint) {
      const RECT& e = cache->effectRect;
      const RECT& p = cache->previousRect;
      // One pixel of difference is let through, as rounding can change the size of a moved
      // graphic: 200 against 201 reuses the cache, 202 renders again.
      const bool sameSize = std::abs((e.right - e.left) - (p.right - p.left)) <= 1 &&
                            std::abs((e.bottom - e.top) - (p.bottom - p.top)) <= 1;
      const RECT& i = cache->previousInset;
      // Insets must match exactly, as they decide which part of the graphic the cache holds.
      const bool sameInsets = cache->insetLeft == i.left && cache->insetTop == i.top &&
                              cache->insetRight == i.right && cache->insetBottom == i.bottom;
      // Output is rendered afresh each time, and kPF3RasterChanged forces a render when size and
      // insets are the same.
      if (sameSize && sameInsets && cache->valid && !IsRenderingForOutput() &&
          !(graphic.Flags3 & kPF3RasterChanged))
        paint = false;
    }
    if (paint) {
      BYTE coverageValid = 0, merge = 1;
      const bool feathered = blend && blend->Feather != 0;
      bool painted = true;
      // Tested before the blend's kind, so a soft shadow never reaches the other painters while
      // Globals.AGGBlur is off.
      if ((graphic.Flags4 & PF4_SOFTSHADOW_ALPHA) && !Globals.AGGBlur) {
        painted = RenderSoftShadow_AGGPixBuf(state, graphic, coverageValid);
      } else if (kind == BLEND_KIND_BITMAP || kind == BLEND_KIND_CMYK_PLANES) {
        // A rubber band shows the outline only: the image is not painted.
        if (drawFlags & DE_RUBBER)
          painted = false;
        else
          AGGPBPaintBitmap(state, graphic, coverageValid, merge);
      } else if (ShowsLibraryImageFill(graphic)) {
        if (drawFlags & DE_RUBBER)
          painted = false;
        else
          AGGPBPaintImageFill(state, graphic, coverageValid, merge);
      } else if (kind == 0 && !feathered) {
        AGGPBPaintSolid(state, graphic, coverageValid, merge);
      } else if (GradientsShown(graphic)) {
        // A feathered graphic of kind 0 also comes here and gets the flat colour, as no ramp
        // matches.
        AGGPBPaintGradient(state, graphic, coverageValid, merge);
      } else {
        // Gradients hidden: the flat fill colour, as the raster engine
        // shows it (a cache left unpainted would show its cleared pixels).
        AGGPBPaintSolid(state, graphic, coverageValid, merge);
      }
      if (painted) {
        if (feathered && !(graphic.Flags6 & PF6_HIDE_FEATHER))
          AGGPBFeatherCoverage(graphic, coverageValid, state.mapping.clip[1]);
        if (trans != 0 && trans != 8 && TransparencyShown(graphic)) {
          // The effect scales what the coverage holds, so it needs a full start if the painter
          // left none.
          if (!coverageValid) cache->FillCoverage(255);
          ApplyTransparencyEffect(graphic);
          coverageValid = 1;
        }
        cache->MergeCoverageIntoAlpha();
        cache->blendCoverage = 1;
        ++state.renders;
      }
      // Left set, this would force a render on every later call.
      graphic.Flags3 &= ~kPF3RasterChanged;
    }
  }
  // Cleared on every path, kept pixels and missing buffer included.
  graphic.ClearPendingDrawFlag();
}
