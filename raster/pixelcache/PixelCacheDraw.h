// Drawing graphics under the high-quality engine: each graphic's cache
// brought up to date and composited onto the target in the raster engine's
// order (the soft shadow of an effect source, the own soft shadow, a
// stroke behind the fill, the fill, the strokes, the contour-cut outline,
// open loops), rubber bands stroked straight onto the target without
// touching any cache, and group clip paths intersected into the clip
// scratch that a clipped graphic is composited through.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CPathGenerator;
struct PixelCacheState;

// 1 when it drew, 0 when it did not: no vectors, EO_NODRAW, no cache while
// not simple, a graphic that clips within its group (its group draws it),
// or an Escape key pending while drawing is interruptible.
int AGGPBDrawGraphic(PixelCacheState& state, CGraphic& graphic, DWORD flags);
// AGGPBDrawGraphic, then the regen and pending-draw flags cleared.
int AGGPBRefreshGraphic(PixelCacheState& state, CGraphic& graphic, DWORD flags);
// The cached pixels composited with their shadow, clip and strokes.
void AGGPBDrawCached(PixelCacheState& state, CGraphic& graphic, DWORD flags);
// A plain solid graphic filled straight onto the target.
void AGGPBDrawSimple(PixelCacheState& state, CGraphic& graphic, DWORD flags);
// The graphic's outline stroked onto the target (thin, inverted); for a
// group each member's in turn. No cache is painted.
void DrawRubberObj(PixelCacheState& state, CBaseGraphic& graphic);
// True when the graphic is to be composited through the accumulated clip
// scratch, which then holds the intersection of its clip paths' shapes.
// The clip graphics met are added to the generator when one is given.
bool AGGPBClipGraphic(PixelCacheState& state, CGraphic& graphic, CPathGenerator* generator);
// The clip graphic's inset shape intersected into the accumulated clip.
void AGGPBDrawToClipScratch(PixelCacheState& state, CGraphic& clipGraphic);
