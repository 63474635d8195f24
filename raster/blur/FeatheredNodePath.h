// Feathered fills and hairline outlines of a node path in device pixels: the
// drawing steps of glowing bands (the LED tube), over the blurred node
// rendering and AGG's stroker.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CDIBRenderSurface;

// Fills the nodes [begin, end) (device pixels of the surface, y down; a node
// with bit 0x1 starts a closed sub-path, every other node draws a line to
// it) in the colour (ARGB: alpha in bits 24-31, red in 16-23, blue in 0-7)
// into the surface, non-zero. A negative grow widens the shape by that many
// pixels on each side (a positive one narrows it); a feather above 0 then
// blurs the shape's neighbourhood with that radius, so that its edge fades
// from the colour into the edge colour (ARGB; only its RGB counts) while the
// alpha falls to 0. Pixels of the blurred neighbourhood that held nothing
// (alpha 0) take the edge colour first. The flags are those of
// RenderNodesBlurred; RNB_NOBLUR leaves the blur out.
void FillNodePathFeathered(const PathNode* begin, const PathNode* end, DWORD argb,
                           CDIBRenderSurface& surface, float featherPixels, float growPixels,
                           DWORD flags, DWORD edgeArgb);

// Strokes the outline of the nodes (as above, each sub-path closed) one
// pixel wide in the colour (ARGB), blended over the surface.
void DrawNodePathOutline(const PathNode* begin, const PathNode* end, DWORD argb,
                         CDIBRenderSurface& surface);

// The device rectangle (right and bottom exclusive) covering the nodes,
// grown by the margin on every side; all zero without nodes.
RECT NodePathBounds(const PathNode* begin, const PathNode* end, int margin);
