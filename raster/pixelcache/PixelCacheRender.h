// Regeneration for the high-quality engine and the step that keeps a
// graphic's pixel cache: keyed to the update rectangle, and its shape
// rasterized into the coverage when the cache must be rendered.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct PixelCacheState;

// The graphic's generated node list rebuilt (arcs at 6 degrees with
// PF3_LOWRESARCS, else at the tolerance), its device rectangle stored, PF3
// bit 0x40 set unless the nodes stand exactly as before relative to the
// device rectangle (a move by whole pixels, counted as a re-key), the regen
// flag cleared, and the soft shadow regenerated for a shadow source.
void AGGPBRegenGraphic(CGraphic& graphic, float tolerance, PixelCacheState* state = nullptr);

enum class CacheStep {
  Composite,  // the cache holds the graphic; composite it
  Rendered,   // the cache was rendered again
  Fallback,   // no cache could be made: draw through the raster engine
  Hidden,     // nothing of the graphic is in the update rectangle
};

// SetClipInset, then, when AGGPBCacheNeedsRender (or the inset asks), the
// mapping set for the cache, the path store rebuilt from the nodes and the
// shape rasterized into the coverage (valid; PF3 0x40 cleared). The
// previous rectangle and insets are taken after the step.
// Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
CacheStep AGGPBPrepareCache(PixelCacheState& state, CGraphic& graphic, DWORD flags,
                            bool force = false);
