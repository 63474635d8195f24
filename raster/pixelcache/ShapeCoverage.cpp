/*
 * Scan-converts a graphic's vector paths with AGG, either into the 8-bit coverage of its pixel
 * cache or, through a mask, as white into a colour buffer. Both rasterizers borrow the path store,
 * shift it in place and shift it back before returning, so the store is not to be read by others
 * during a call. Feathering works on coverage that already exists, or has it rasterized first, and
 * then blurs it in place. The small length helpers supply the contour widths and blur radii that
 * these steps share.
 */
#include "raster/pixelcache/ShapeCoverage.h"

#include <algorithm>
#include <cmath>

// agg_blur.h uses renderer_base without including it. GCC takes the
// reallocation of AGG's pod_vector inside the stack blur for a use after
// free (a false report at AGG's allocator line).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <agg2/agg_renderer_base.h>

#include <agg2/agg_blur.h>
#pragma GCC diagnostic pop

#include <agg2/agg_alpha_mask_u8.h>
#include <agg2/agg_conv_contour.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_p.h>
#include <agg2/agg_scanline_u.h>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "raster/renderers/OutlineRasterizer.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Decides two things in AGGPBRasterizeCoverage, the non-zero filling rule and the final blur, so
// both change together. A graphic without a Blender counts as not blurred.
bool SoftShadowBlurred(const CGraphic& g) {
  return g.Blender && g.Blender->Type == 14 && Globals.AGGBlur != 0;
}

}  // namespace

float GetFeatherSize(CGraphic& graphic, RECT* rect) { return graphic.GetFeatherRadius(rect, 0); }

float GetBlurWidth(CGraphic& graphic) { return graphic.GetOuterEffectExtent(); }

float GetFeatherInset(CGraphic& graphic) { return graphic.GetInnerEffectExtent(); }

double CoverageContourWidth(CGraphic& graphic) {
  double w = static_cast<double>(GetFeatherInset(graphic)) - Globals.FillPixelWidth;
  // The test is for exactly 0. With an inset of 0 and a FillPixelWidth of 0, open loops give 0.5,
  // which also sends the caller through the contour generator instead of its zero-width branch.
  if (w == 0 && graphic.HasOpenLoops()) w = 0.5;
  return w;
}

unsigned BlurRadius(double length) {
  // Written as a negated comparison so that NaN also gives 0 and never reaches the cast to
  // unsigned.
  if (!(length > 0)) return 0;
  return static_cast<unsigned>(std::floor(length + 0.5));
}

void AGGPBRasterizeCoverage(AGGPathStore& store, CGraphic& graphic, AGGPixBuf& cache, int dx,
                            int dy, const RECT* limit) {
  if (!cache.coverage) return;
  RECT area{0, 0, cache.width, cache.height};
  if (limit) {
    area.left = std::max(area.left, limit->left);
    area.top = std::max(area.top, limit->top);
    area.right = std::min(area.right, limit->right);
    area.bottom = std::min(area.bottom, limit->bottom);
  }
  // Clearing comes before the empty-area test, so a limit wholly outside the buffer leaves zero
  // coverage, not the previous shape.
  cache.FillCoverage(0);
  if (area.left >= area.right || area.top >= area.bottom) return;
  // The renderer's clip box includes its last column and row, hence the - 1; the rasterizer's box
  // below takes the edges themselves.
  cache.coverageRenderer.clip_box(area.left, area.top, area.right - 1, area.bottom - 1);
  agg::rasterizer_scanline_aa<> ras;
  ras.clip_box(area.left, area.top, area.right, area.bottom);
  // The raster engine's coverage curve, so that both engines give the same
  // anti-aliased edges.
  ras.gamma([](double x) { return DefaultCoverageGamma[static_cast<int>(x * 255 + 0.5)] / 255.0; });
  const bool blurred = SoftShadowBlurred(graphic);
  const bool nonZero = IsNonZeroFillMode() || (graphic.Type2 & EO2_WINDINGFILL) || blurred;
  ras.filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
  // This moves the caller's own vertices, so any return added before the opposite Translate below
  // would leave the store displaced.
  if (dx != 0 || dy != 0) store.Translate(dx, dy);
  const double width = CoverageContourWidth(graphic);
  if (width == 0) {
    // A contour of width 0 is the outline itself: the paths go in as
    // they stand, without the contour generator's joins.
    store.AddPaths(ras, store.vertices, AGGPathStore::Selection::Fillable);
  } else {
    agg::conv_contour<AGGPathStore::Storage> contour(store.vertices);
    // The winding direction of each closed path is detected, so a positive width grows it and a
    // negative one shrinks it whichever way it was drawn.
    contour.auto_detect_orientation(true);
    contour.width(width);
    store.AddPaths(ras, contour, AGGPathStore::Selection::Fillable);
  }
  agg::scanline_u8 sl;
  agg::render_scanlines_aa_solid(ras, sl, cache.coverageRenderer, agg::gray8(255));
  if (dx != 0 || dy != 0) store.Translate(-dx, -dy);
  // The clip box belongs to the cache and outlives this call; without the reset, later drawing
  // would stay cut to the limit.
  cache.coverageRenderer.clip_box(0, 0, cache.width - 1, cache.height - 1);
  if (blurred) {
    // A blur width of 5 gives 2.5 and so a radius of 3; below a width of 1 the radius is 0 and the
    // blur is skipped.
    const unsigned r = BlurRadius(GetBlurWidth(graphic) * 0.5);
    if (r > 0) agg::stack_blur_gray8(cache.coverageFormat, r, r);
  }
}

// With coverageValid already set, the blur goes over the coverage as it stands, so a second call
// softens it again. A graphic without a cache also answers true, with coverageValid untouched.
bool AGGPBFeatherCoverage(CGraphic& graphic, BYTE& coverageValid, int clipTop) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  AGGPixBuf* cache = record ? record->pixbuf.get() : nullptr;
  if (!cache) return true;
  if (!coverageValid) {
    // Full coverage is what remains when the record has no paths; otherwise the rasterizer clears
    // it to 0 before drawing.
    cache->FillCoverage(255);
    if (record->paths) AGGPBRasterizeCoverage(*record->paths, graphic, *cache, 0, clipTop);
    coverageValid = 1;
  }
  RECT measured{};
  const float size = GetFeatherSize(graphic, &measured);
  // A feather size of 10 gives a filter of 4 and a blur radius of 4.
  const float filter = size / 2.5f;
  const float height = static_cast<float>(measured.bottom - measured.top);
  TraceMsg("AGG: Feathering with filter size of %.2f (%f %% of height)", filter,
           height != 0 ? 100.0f * filter / height : 0.0f);
  TraceMsg("\nOV1 FEATHER: width %d  height %d  blur %.2f\n", cache->width, cache->height, filter);
  const unsigned r = BlurRadius(filter);
  if (r > 0) agg::stack_blur_gray8(cache->coverageFormat, r, r);
  cache->valid = 1;
  return true;
}

void AGGPBRasterizeInsetMasked(AGGPathStore& store, CGraphic& graphic, AGGPixBuf& target,
                               CDIBRenderSurface& mask, DWORD switches, int dx, int dy, int index) {
  if (!target.colour || !mask.IsAllocated()) return;
  if (dx != 0 || dy != 0) store.Translate(dx, dy, index);
  agg::rendering_buffer maskRows;
  BYTE* bits = mask.GetBits();
  const int stride = mask.GetRowStride() * 4;
  maskRows.attach(bits, static_cast<unsigned>(mask.GetWidth()),
                  static_cast<unsigned>(mask.GetHeight()), stride);
  // The first byte of each 32-bit mask pixel.
  agg::amask_no_clip_u8<4, 0> alpha(maskRows);
  agg::scanline_u8_am<agg::amask_no_clip_u8<4, 0>> sl(alpha);
  agg::rasterizer_scanline_aa<> ras;
  // The mask reader does no bounds checks, so the shape is clipped to the size that target and
  // mask have in common.
  ras.clip_box(0, 0, std::min(target.width, mask.GetWidth()),
               std::min(target.height, mask.GetHeight()));
  ras.filling_rule((graphic.Type2 & EO2_WINDINGFILL) ? agg::fill_non_zero : agg::fill_even_odd);
  const float inset = GetFeatherInset(graphic);
  TraceMsg("Feather inset : %.3f pixels", -inset);
  agg::conv_contour<AGGPathStore::Storage> contour(store.vertices);
  contour.auto_detect_orientation(true);
  // The sign is the reverse of the one in CoverageContourWidth: an inset of -3 widens the outline
  // by 3 here, where it would narrow the coverage shape.
  contour.width(-inset);
  store.AddPaths(ras, contour, AGGPathStore::Selection::All, index);
  agg::render_scanlines_aa_solid(ras, sl, target.colourRenderer, agg::rgba8(255, 255, 255, 255));
  if ((switches & 0x80) || graphic.HasFeather()) {
    const unsigned r = BlurRadius(GetBlurWidth(graphic) * 0.5);
    if (r > 0) agg::stack_blur_rgba32(target.colourFormat, r, r);
  }
  if (dx != 0 || dy != 0) store.Translate(-dx, -dy, index);
}
