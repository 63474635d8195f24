// Small decisions and mappings the high-quality engine takes while drawing
// one graphic: its soft shadow first, the clip mapping into its cache, how
// far its effect rectangle overhangs the window, and its pen's join and cap
// in AGG's terms. The fast simple fill decision is the raster engine's
// (raster/FastSimpleFill.h), shared by both engines.
#pragma once

#include <agg2/agg_math_stroke.h>

#include <functional>

#include "platform/windows/WinTypes.h"
#include "raster/FastSimpleFill.h"

class CGraphic;
namespace pixelcache {
struct ClipMapping;
}
struct PixelCacheState;

// Draws the graphic's soft-shadow graphic (given PF4_SOFTSHADOW_ALPHA)
// through draw, unless effects are hidden on the screen, the graphic hides
// its shadow, the flags ask for a fast, shadowless or metafile draw, or
// the graphic is itself a shadow or has none.
void AGGPBDrawSoftShadow(CGraphic& graphic, DWORD flags,
                         const std::function<void(CGraphic&, DWORD)>& draw);

// The state's mapping rebuilt for the graphic's view and the target, with
// its cache origin as shift (the visible part's top-left corner, less the
// margin rows). forClipping is only traced.
void SetClipMapping(PixelCacheState& state, CGraphic& graphic, bool forClipping);

// How far the graphic's effect rectangle starts left of and above the
// window's client rectangle (0 when it does not).
POINT GetEffectRectOverhang(CGraphic& graphic);

agg::line_join_e GDIJoinToAGG(const CGraphic& graphic);
agg::line_cap_e GDICapToAGG(const CGraphic& graphic);
// The same from the pen codes.
agg::line_join_e GDIJoinToAGG(int join);
agg::line_cap_e GDICapToAGG(int cap);
