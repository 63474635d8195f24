// Functions of the raster code that the program never calls and that the
// tests, the benchmarks and the fuzz targets call: the switch of image-fill
// errors set for a run, the device path's point test, and the pixel cache's
// step of keeping one graphic's cache, measured apart from its drawing.

#include <cstdint>
#include <memory>

#include "graphics/Graphic.h"
#include "raster/fills/ImageFillEntry.h"
#include "raster/fills/ImageFillEntryInternals.h"
#include "raster/paths/DevicePathCache.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "platform/gdi/GdiDrawing.h"

void SetImageFillErrorsShown(bool shown) {
  image_fill_entry_internals::g_showImageFillErrors = shown;
}

bool DevicePathCache::ContainsPoint(int x, int y) const {
  if (devicePoints_.empty() || !valid_) return false;
  const std::int64_t px = x;
  const std::int64_t py = y;
  const std::size_t n = devicePoints_.size();
  bool inside = false;
  std::size_t first = 0;
  while (first < n) {
    std::size_t end = first + 1;
    while (end < n && (types_[end] & PT_MOVETO) != PT_MOVETO) ++end;
    const POINT* previous = &devicePoints_[end - 1];
    for (std::size_t i = first; i < end; ++i) {
      const POINT& current = devicePoints_[i];
      const std::int64_t xi = current.x, yi = current.y;
      const std::int64_t xp = previous->x, yp = previous->y;
      if (((yi <= py && py < yp) || (yp <= py && py < yi)) &&
          px < xi + (xp - xi) * (py - yi) / (yp - yi)) {
        inside = !inside;
      }
      previous = &current;
    }
    if (inside && (types_[first] & kDevicePathCW)) return true;
    first = end;
  }
  return inside;
}

CacheStep AGGPBPrepareCache(PixelCacheState& state, CGraphic& graphic, DWORD flags, bool force) {
  // PF3 bit 0x40: the raster changed since the cache was rendered.
  constexpr DWORD kPF3RasterChanged = 0x40;
  const bool insetAsks = SetClipInset(state, graphic);
  PixelCacheRecord& record = PixelCacheOf(graphic);
  AGGPixBuf* cache = record.pixbuf.get();
  if (!cache) {
    if (insetAsks) return CacheStep::Fallback;
    return CacheStep::Hidden;
  }
  const RECT& e = cache->effectRect;
  const bool visible = e.left + cache->insetLeft < e.right - cache->insetRight &&
                       e.top + cache->insetTop < e.bottom - cache->insetBottom;
  CacheStep step = CacheStep::Composite;
  if (!visible) {
    step = CacheStep::Hidden;
  } else if (AGGPBCacheNeedsRender(graphic, flags, force) || insetAsks || !cache->valid) {
    if (!record.paths) record.paths = std::make_unique<AGGPathStore>();
    SetClipMapping(state, graphic, false);
    record.paths->BuildFromNodes(graphic, state.mapping);
    // The colour was cleared when the cache was made; the painters own it.
    AGGPBRasterizeCoverage(*record.paths, graphic, *cache, 0, state.mapping.clip[1]);
    cache->valid = 1;
    graphic.Flags3 &= ~kPF3RasterChanged;
    ++state.renders;
    step = CacheStep::Rendered;
  }
  cache->previousRect = cache->effectRect;
  cache->previousInset =
      RECT{cache->insetLeft, cache->insetTop, cache->insetRight, cache->insetBottom};
  return step;
}
