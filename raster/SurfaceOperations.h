// Whole-surface pixel operations of the raster engine on 32-bit surfaces
// (bytes blue, green, red, alpha, straight colour): filling a rectangle,
// pasting one surface onto another with its alpha (plain, through a mask,
// at an opacity, washed out), adding one surface into another, and the
// engine's pixel colour of a colour value (red and blue are swapped by
// SwapRedBlue of render/partdraw.h).
//
// A paste puts the source's pixel (0, 0) at (column, row) of the
// destination. Each colour byte d becomes ((s - d) x W + d x 65536) >> 16
// for the source byte s and the operation's weight W, and the destination
// alpha becomes (source alpha x W) >> 16. The source is clipped to the
// destination: only pixels that land inside it are written.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"
#include "raster/pixfmt/EnginePixel.h"

class CDIBRenderSurface;
class CColor6;
class CGraphic;

// Writes the value into every pixel of the rectangle cut to the surface.
void FillSurfaceRect(CDIBRenderSurface& surface, DWORD value, const RECT& rect);
// W = source alpha x 256.
void PasteWithAlpha(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column, int row);
// W = (255 - m) x source alpha, m byte 0 of the mask's pixel at the source
// pixel's place (0 without a mask, or where the mask has no pixel).
void PasteWithAlphaAndMask(CDIBRenderSurface& destination, CDIBRenderSurface& source,
                           CDIBRenderSurface* mask, int column, int row);
// W = opacity x source alpha.
void PasteWithOpacity(CDIBRenderSurface& destination, CDIBRenderSurface& source, BYTE opacity,
                      int column, int row);
// Each source colour byte pulled 60 % of the way towards 210 first, then
// W = source alpha x 256.
void PasteWashedOut(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column, int row);
// Composites the source's pixels of the rectangle (surface pixels, right
// and bottom exclusive; null for the whole source) onto the same pixels of
// the target: each pixel weighs its own alpha times the constant alpha / 255
// (straight colour over, AGG's blender); a constant alpha of 0 leaves the
// target as it was. The flags are reserved (0). Rectangles are cut to both
// surfaces.
void BlendSurface(CDIBRenderSurface& target, CDIBRenderSurface& source, BYTE alpha, DWORD flags,
                  const RECT* rect);
// Each destination colour byte d := (d + 255 x s) >> 8; its alpha := 254.
void AddSurface(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column, int row);

// Erosion of a picture's dark shapes: every colour byte becomes 0 when at
// most 128, else 255; then, passes times, each pixel that is not on the
// surface's border takes in its three colour bytes the largest blue byte
// among its eight neighbours (as they were before that pass). Alpha stays.
void ErodeSurface(CDIBRenderSurface& surface, int passes);

// The washed-out value of a colour byte: 0 gives 126, 210 stays, 255 gives
// 228.
BYTE WashOut(BYTE c);
// The engine's pixel of a colour value: its RGB with alpha 255. With a
// graphic that lacks PF6_NO_CM, while colour management is on, the colour
// goes through the graphic's profile and intent to the display profile.
EnginePixel EnginePixelColour(const CColor6& colour, CGraphic* graphic = nullptr);
