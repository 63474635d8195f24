// The life of a graphic's pixel cache under the high-quality engine: cutting
// it to the update rectangle (the clip inset), deciding when it must be
// rendered again, and the transparency effect on its coverage.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct PixelCacheState;

// Creates, resizes or re-keys the graphic's cache for the state's update
// rectangle; true when it must be rendered again (a new or shared surface,
// or new insets on the same buffer). Under the raster engine always true.
// A cache that cannot be allocated leaves the graphic without one (its
// record has no pixbuf) and answers true.
bool SetClipInset(PixelCacheState& state, CGraphic& graphic);

// True when the cache must be rendered: a shared surface, a size change of
// more than 1 pixel since the last draw, DE_REGENDEV, the pending-draw bit,
// force, or PF3 bit 0x40 (raster changed). The pending-draw bit is cleared.
bool AGGPBCacheNeedsRender(CGraphic& graphic, DWORD flags, bool force);

// The graphic's transparency (uniform, linear or radial by its kind)
// multiplied into the visible rows of its coverage buffer.
void ApplyTransparencyEffect(CGraphic& graphic);
