// The shape of a graphic in its pixel cache's coverage buffer: 255 inside,
// 0 outside, anti-aliased between. The path store is rasterized with AGG
// (coordinates x 256, rounded half away from zero), grown or shrunk by the
// graphic's feather inset through conv_contour and blurred with the stack
// blur; a feathered graphic's coverage is blurred by its feather size; a
// clipping graphic's inset shape goes into a clip scratch through a mask.
#pragma once

#include <optional>

#include "platform/windows/WinTypes.h"

class AGGPathStore;
class AGGPixBuf;
class CDIBRenderSurface;
class CGraphic;

// The graphic's effect lengths in device pixels: the feather size (the
// smaller side of its feather rectangle times the feather amount), the blur
// width (the feather size when feathered, else the soft-shadow blur of
// transparency kinds 8 and 14, else 0) and the signed feather inset.
float GetFeatherSize(CGraphic& graphic, RECT* rect = nullptr);
float GetBlurWidth(CGraphic& graphic);
float GetFeatherInset(CGraphic& graphic);

// The contour width the coverage is rasterized with: the feather inset less
// "Globals.FillPixelWidth"; 0.5 for a graphic with open loops when that is
// exactly 0.
double CoverageContourWidth(CGraphic& graphic);
// The blur radius for a length: round(length), half up; 0 for lengths
// below one half.
unsigned BlurRadius(double length);

// Rasterizes the fillable paths of the store into the cache's coverage
// (first cleared to 0 over the area: the whole buffer, cut to limit when
// given), moved by (dx, dy) for the call. Soft-shadow coverage is blurred
// by half the blur width when "Globals.AGGBlur" is on.
void AGGPBRasterizeCoverage(AGGPathStore& store, CGraphic& graphic, AGGPixBuf& cache, int dx,
                            int dy, const RECT* limit = nullptr);

// Blurs the graphic's coverage by its feather size / 2.5 (rasterizing it
// first, moved down by clipTop, when coverageValid is 0, which it sets).
bool AGGPBFeatherCoverage(CGraphic& graphic, BYTE& coverageValid, int clipTop = 0);

// The inset shape of a clipping graphic drawn in white into the target's
// colour buffer through the first byte of the mask surface; blurred by half
// the blur width with switch bit 0x80 or a feather. index -1: every path.
void AGGPBRasterizeInsetMasked(AGGPathStore& store, CGraphic& graphic, AGGPixBuf& target,
                               CDIBRenderSurface& mask, DWORD switches, int dx, int dy, int index);
