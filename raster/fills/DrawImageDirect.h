// The direct scaled image draw: an image scaled to a device rectangle
// (nearest neighbour, no rotation) mixed straight into a surface, without
// the rasterizer. Each destination pixel of the rectangle, clipped to the
// view's clip rectangle and to its first 20,000 columns, takes the source
// pixel under it; its opacity is the source's alpha (or 255), then the
// transparency step of the kind and, in the masked set, the engine's mask
// buffer. The source column of each destination column is worked out once
// per draw into the engine's column table, and a source pixel is read and
// colour-transformed once per row for each column it covers.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/fills/TransparencyParams.h"

class CAGGEngine2;
class CGraphic;
class CDIBRenderSurface;
struct EngineClipState;

// The modes: the first set of these wins; none of them draws in colour.
constexpr WORD kDirectSilhouette = 0x8000;  // the given colour, the opacity
constexpr WORD kDirectGreyOpaque = 0x1000;  // the source's first byte, alpha 255
constexpr WORD kDirectGrey = 0x2000;        // the source's first byte

// Draws source onto target. rect is the device rectangle the whole image
// is scaled to; null takes the graphic's node array bounds on the device
// (MapRealRectToDevice). useSourceAlpha: the source's alpha byte is its
// opacity, else every source pixel is opaque. colour (0x00BBGGRR) is the
// silhouette's. kind and masked pick the instance: its descriptor is built
// from the graphic for the engine's view. The plain set without a step
// (and the plain uniform step at full opacity) mixes as over an opaque
// destination, or copies the source pixels whole without source alpha.
// The colour transform is the graphic's unless PF6_NO_CM or colour
// management is off. The target's scan cursor is left on the clipped
// rows. reserved is not read.
void DrawImageDirect(CAGGEngine2& engine, CGraphic& graphic, CDIBRenderSurface& target,
                     const EngineClipState& view, CDIBRenderSurface& source, bool useSourceAlpha,
                     const RECT* rect, int reserved, WORD mode, COLORREF colour,
                     TransparencyKind kind, bool masked);
