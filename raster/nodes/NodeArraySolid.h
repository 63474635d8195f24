// The plain fill of a node array: the area inside its loops in one colour,
// anti-aliased, into a 32-bit surface. Letters drawn one by one, masks,
// discs and markers paint through it.
#pragma once

#include <agg2/agg_color_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>

#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CDIBRenderSurface;
class CNodeArray;
struct EngineClipState;

// Fills the nodes' loops (a node with NODE_START moves, every other one
// draws a line) with the colour: red in bits 0-7, green 8-15, blue 16-23,
// alpha 24-31; a colour with alpha 0 changes nothing. With a mapping the
// nodes are layout points mapped through it, else pixels. A caller's
// rasterizer that already holds cells is rendered as it is (the nodes, the
// mapping and the rule are not used), so that a shape drawn several times
// is rasterized once; an empty one is filled first and keeps its cells.
// evenOdd selects the even-odd rule, else non-zero winding. Pixels outside
// the surface are left alone.
void RenderNodeArraySolid(const PathNode* begin, const PathNode* end, DWORD colour,
                          CDIBRenderSurface& surface, const EngineClipState* mapping,
                          agg::rasterizer_scanline_aa<>* rasterizer, bool evenOdd);
void RenderNodeArraySolid(const CNodeArray& nodes, DWORD colour, CDIBRenderSurface& surface,
                          const EngineClipState* mapping, agg::rasterizer_scanline_aa<>* rasterizer,
                          bool evenOdd);

// The AGG colour of a colour reference with alpha on top, for AGG's RGBA
// pixel formats over the engine's blue, green, red, alpha bytes: the
// colour's blue goes in r (byte 0) and its red in b (byte 2).
agg::rgba8 NodeColourOf(DWORD colour);
