// Whole-surface pixel operations of the raster engine on 32-bit surfaces
// (bytes blue, green, red, alpha, straight colour): filling a rectangle,
// blending one surface onto another, eroding dark shapes, and the engine's
// pixel colour of a colour value (red and blue are swapped by SwapRedBlue
// of render/partdraw.h).
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"
#include "raster/pixfmt/EnginePixel.h"

class CDIBRenderSurface;
class CColor6;
class CGraphic;

// Writes the value into every pixel of the rectangle cut to the surface.
void FillSurfaceRect(CDIBRenderSurface& surface, DWORD value, const RECT& rect);
// Composites the source's pixels of the rectangle (surface pixels, right
// and bottom exclusive; null for the whole source) onto the same pixels of
// the target: each pixel weighs its own alpha times the constant alpha / 255
// (straight colour over, AGG's blender); a constant alpha of 0 leaves the
// target as it was. The flags are reserved (0). Rectangles are cut to both
// surfaces.
void BlendSurface(CDIBRenderSurface& target, CDIBRenderSurface& source, BYTE alpha, DWORD flags,
                  const RECT* rect);

// Erosion of a picture's dark shapes: every colour byte becomes 0 when at
// most 128, else 255; then, passes times, each pixel that is not on the
// surface's border takes in its three colour bytes the largest blue byte
// among its eight neighbours (as they were before that pass). Alpha stays.
void ErodeSurface(CDIBRenderSurface& surface, int passes);

// The engine's pixel of a colour value: its RGB with alpha 255. With a
// graphic that lacks PF6_NO_CM, while colour management is on, the colour
// goes through the graphic's profile and intent to the display profile.
EnginePixel EnginePixelColour(const CColor6& colour, CGraphic* graphic = nullptr);
