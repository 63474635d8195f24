// The high-quality engine's outlines and direct fills, drawn with AGG
// straight onto a target surface and never into a pixel cache: a graphic's
// own strokes, hairlines, wireframes, the dashed outlines of clip and
// contour-cut paths and the inverted contour-cut outline (AGGPBStrokeGraphic),
// and the fill of a plain solid graphic (AGGPBFillDirectRender).
// User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class AGGPathStore;
class AGGPixBuf;
class CDIBRenderSurface;
class CGraphic;
struct PixelCacheState;

// Stroke flags.
constexpr DWORD kStrokeInverted = 0x4;     // white through the exclusion operation
constexpr DWORD kStrokeDash86 = 0x8;       // dashed 8 on, 6 off
constexpr DWORD kStrokeHairline = 0x100;   // width 0.7, hairline outlines
constexpr DWORD kStrokeDash44 = 0x400;     // dashed 4 on, 4 off
constexpr DWORD kStrokeNormal = 0x1000;    // the normal draw paths
constexpr DWORD kStrokeOpenOnly = 0x2000;  // outlines of the unfillable paths only
constexpr DWORD kStrokeOpenLoops = 0x3100;

// The store's paths (cache pixels) moved by the graphic's effect rectangle's
// top-left corner plus (dx, dy) into device pixels and stroked onto the
// target in the mode of the flags; through the first byte of each pixel of
// clip when one is given. On the screen the drawing is cut to the state's
// update rectangle. The store is given back unmoved.
void AGGPBStrokeGraphic(PixelCacheState& state, AGGPathStore& store, CGraphic& graphic,
                        CDIBRenderSurface& target, DWORD flags, int dx, int dy,
                        CDIBRenderSurface* clip);

// The fillable paths filled in one colour (the given COLORREF, else the
// graphic's fill colour) straight onto the target, with hard edges: even-odd
// unless the graphic winds non-zero (EO2 bit 0x400000).
void AGGPBFillDirectRender(PixelCacheState& state, AGGPathStore& store, CGraphic& graphic,
                           CDIBRenderSurface& target, DWORD flags, int dx, int dy,
                           CDIBRenderSurface* clip, const COLORREF* colour);

// The graphic's cache made ready (unless skipPrepare) and its path store
// stroked onto the state's target with the cache's shift; through the
// state's accumulated clip scratch when useClip. Answers 1.
int AGGPBStrokeSimple(PixelCacheState& state, CGraphic& graphic, DWORD flags, bool useClip,
                      bool skipPrepare = false);
// The same preparation and the direct fill; answers 1.
int AGGPBFillDirect(PixelCacheState& state, CGraphic& graphic, DWORD flags, bool useClip,
                    bool direct, const COLORREF* colour);
