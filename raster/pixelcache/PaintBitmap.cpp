#include "raster/pixelcache/PaintBitmap.h"

#include <algorithm>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/FillDispatch.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/ImageFillTiles.h"
#include "raster/fills/PixGenBitmap.h"
#include "raster/fills/PixGenScratchImage.h"
#include "raster/fills/TransparencyParams.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/RenderCache.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "render/DIBRenderSurface.h"

namespace {

// A cache rectangle [left, right) x [top, bottom) cut to the buffer.
RECT CutToBuffer(const RECT& r, const AGGPixBuf& cache) {
  return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
              std::min<LONG>(r.right, cache.width), std::min<LONG>(r.bottom, cache.height)};
}

// The image rectangle (device pixels) in cache pixels, grown by one pixel
// on each side: the cache's visible left and top sit at column 0 and row
// `margin`.
RECT DestinationInCache(const RECT& image, const AGGPixBuf& cache) {
  const int left = cache.effectRect.left + cache.insetLeft;
  const int top = cache.effectRect.top + cache.insetTop - cache.margin;
  return RECT{image.left - left - 1, image.top - top - 1, image.right - left + 1,
              image.bottom - top + 1};
}

// Every pixel of the cache rectangle r from the generator, which works in
// device pixels: visit(x, y, sample) with cache coordinates.
template <class Fill, class Visit>
void SampleRect(Fill& fill, const AGGPixBuf& cache, const RECT& r, Visit visit) {
  const int left = cache.effectRect.left + cache.insetLeft;
  const int top = cache.effectRect.top + cache.insetTop - cache.margin;
  for (int y = r.top; y < r.bottom; ++y) {
    const int dy = y + top;
    fill.BeginSpan(r.left + left, dy, static_cast<unsigned>(r.right - r.left));
    for (int x = r.left; x < r.right; ++x) {
      fill.ColourAt(x + left, dy);
      visit(x, y, fill.m_color);
    }
  }
}

// Every pixel of the cache rectangle r through the raster engine's
// bilinear image fill placed for the graphic in the view: visit(x, y,
// sample) with cache coordinates. False when there is no image to draw.
template <class Visit>
bool SampleImage(const EngineClipState& view, CGraphic& graphic, AGGPixBuf& cache, const RECT& r,
                 Visit visit) {
  PixGenBitmapBiLinear<> fill;
  TransparencyParams params;
  fill.Init(graphic, params, view);
  if (!fill.m_bEnabled) return false;
  SampleRect(fill, cache, r, visit);
  return true;
}

DWORD Opaque(const EnginePixel& c) {
  return 0xFF000000u | (static_cast<DWORD>(c.r) << 16) | (static_cast<DWORD>(c.g) << 8) | c.b;
}

// The visible rows of the cache, every column.
RECT VisibleRect(const AGGPixBuf& cache) {
  return RECT{0, std::max(0, cache.margin), cache.width,
              std::min(cache.height, cache.height - cache.margin)};
}

// The generator's colours, opaque, into the cache rectangle r; the
// coverage multiplied by each sample's alpha as MultiplyMaskByInkCoverage
// multiplies it by an alpha image's ink.
template <class Fill>
void PaintSamples(Fill& fill, AGGPixBuf& cache, const RECT& r) {
  SampleRect(fill, cache, r, [&cache](int x, int y, const EnginePixel& c) {
    *cache.ColourPixelAt(x, y) = Opaque(c);
    BYTE* m = cache.CoveragePixelAt(x, y);
    *m = static_cast<BYTE>(((c.a + 1u) * *m) >> 8);
  });
}

// The shape rasterized into the full coverage; the cache valid.
void ShapeCoverage(PixelCacheState& state, CGraphic& graphic, AGGPixBuf& cache) {
  if (PixelCacheRecord* record = graphic.PixelCache.get(); record && record->paths)
    AGGPBRasterizeCoverage(*record->paths, graphic, cache, 0, state.mapping.clip[1]);
  cache.valid = 1;
}

// An adjusted image through the raster engine's scratch-image fill: the
// adjusted copy (made again only when one of its values changed) painted
// into the view's scratch surfaces, then read under the whole shape, as
// the raster engine fills the outline with it. False when the fill has no
// library pixels to paint (the image is then sampled as it is).
bool PaintScratchImage(PixelCacheState& state, CGraphic& graphic, AGGPixBuf& cache) {
  TransparencyParams params;
  PixGenScratchImage<NoTransparencyStep, NoMaskStep> fill;
  fill.Init(graphic, params, *state.view);
  if (!fill.m_bEnabled) return false;
  ShapeCoverage(state, graphic, cache);
  PaintSamples(fill, cache, VisibleRect(cache));
  return true;
}

// The graphic's cache made ready for an image: no colour yet, full
// coverage (the painter limits it), coverage not blended. Null without a
// cache.
AGGPixBuf* StartImagePaint(CGraphic& graphic, BYTE& coverageValid) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  AGGPixBuf* cache = record ? record->pixbuf.get() : nullptr;
  if (!cache) return nullptr;
  cache->ClearColour();
  cache->FillCoverage(255);
  coverageValid = 1;
  cache->blendCoverage = 0;
  return cache;
}

}  // namespace

bool AGGPBPaintBitmap(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid, BYTE&) {
  AGGPixBuf* cache = StartImagePaint(graphic, coverageValid);
  if (!cache || !state.view) return true;
  PixelCacheRecord* record = graphic.PixelCache.get();
  if (NeedsScratchImage(graphic) && PaintScratchImage(state, graphic, *cache)) {
    cache->blendCoverage = 0;
    return true;
  }
  // The image rectangle: where the raster engine's set-up puts the image
  // (the graphic's rotated bounds on the device; a photomask's from its
  // blend).
  const BitmapPlacement placement = PlaceBitmapBiLinear(graphic, *state.view);
  if (!placement.source) {
    TraceMsg("[%s] no image to draw", CBaseGraphic::GetNameSafe(&graphic));
    return true;
  }
  const RECT& image = placement.realDev;
  if (image.right <= image.left || image.bottom <= image.top) return true;
  const RECT destination = DestinationInCache(image, *cache);
  if (record->paths)
    AGGPBRasterizeCoverage(*record->paths, graphic, *cache, 0, state.mapping.clip[1], &destination);
  cache->valid = 1;
  // White under the image, as the surface is filled before the image is
  // painted; samples outside the image are the clip accessor's white.
  const RECT r = CutToBuffer(destination, *cache);
  SampleImage(*state.view, graphic, *cache, r, [cache](int x, int y, const EnginePixel& c) {
    *cache->ColourPixelAt(x, y) = Opaque(c);
  });
  if (graphic.Flags4 & PF4_TRANSBITMAP) ApplyAlphaImage(state, graphic, destination);
  cache->blendCoverage = 0;
  return true;
}

void ApplyAlphaImage(PixelCacheState& state, CGraphic& graphic, const RECT& destination) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  AGGPixBuf* cache = record ? record->pixbuf.get() : nullptr;
  if (!cache) return;
  CDIBRenderSurface* alpha = record->alphaImage.get();
  if (!alpha || !alpha->IsAllocated() || alpha->GetWidth() != cache->width ||
      alpha->GetHeight() != cache->height || !state.view) {
    cache->valid = 0;
    return;
  }
  // The inverted alpha, black where the image is opaque; white (no ink)
  // outside the destination.
  alpha->FillBytes(255);
  const RECT r = CutToBuffer(destination, *cache);
  const bool ownAlpha =
      SampleImage(*state.view, graphic, *cache, r, [alpha](int x, int y, const EnginePixel& c) {
        auto* p = reinterpret_cast<BYTE*>(alpha->GetPixelPtr(x, y));
        p[0] = p[1] = p[2] = static_cast<BYTE>(255 - c.a);
      });
  if (ownAlpha) MultiplyMaskByInkCoverage(*alpha, *cache, 1.0);
  cache->valid = 1;
}

bool AGGPBPaintImageFill(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid, BYTE&) {
  AGGPixBuf* cache = StartImagePaint(graphic, coverageValid);
  if (!cache || !state.view) return true;
  ShapeCoverage(state, graphic, *cache);
  const ImageFillTiling tiling = PlaceImageFillTiles(graphic, *state.view);
  if (!tiling.surface) {
    // Without its picture (reported once by the loader) the fill shows
    // the graphic's colour.
    cache->FillVisible(CacheFillPixel(graphic));
    return true;
  }
  TransparencyParams params;
  PixGenBitmapTiled<NoTransparencyStep, NoMaskStep> fill;
  AttachImageFillTiles(fill, tiling, params, *state.view);
  PaintSamples(fill, *cache, VisibleRect(*cache));
  return true;
}
