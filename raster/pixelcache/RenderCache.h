// Filling a graphic's pixel cache under the high-quality engine: the path
// store rebuilt, the decision whether the cache is painted at all, the fill
// painted into the colour buffer (solid, gradient ramps, the soft-shadow
// bitmap), the shape into the coverage, feather and transparency applied and
// the coverage merged into the colour's fourth byte.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct PixelCacheState;

// Renders the graphic's cache (see the .cpp for the steps). forClipping is
// handed to SetClipMapping: 1 when the cache is rendered for the clip
// scratch.
void AGGPBRenderCache(PixelCacheState& state, CGraphic& graphic, DWORD drawFlags, bool forClipping);

// The painters. Each sets coverageValid when it fills the coverage and
// answers true; mergeCoverage is the caller's and left as it is.
bool AGGPBPaintSolid(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid,
                     BYTE& mergeCoverage);
bool AGGPBPaintGradient(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid,
                        BYTE& mergeCoverage);
// The shadow colour over the visible rows and the coverage (255 - the
// shadow bitmap's first byte) times the opacity; false without a cache.
bool RenderSoftShadow_AGGPixBuf(PixelCacheState& state, CGraphic& shadow, BYTE& coverageValid);

// The graphic's fill pixel in the cache's byte order: its fill colour (no
// colour: white), colour-managed when that is on, opaque.
DWORD CacheFillPixel(CGraphic& graphic);
