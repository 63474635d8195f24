// The reduced shape-fill renderer: one node array's path, in device pixels
// of a 32-bit surface, filled with the even-odd rule by a per-pixel
// generator. The path goes into a cell outline of its own at 1/256 pixel
// (each coordinate times 256, truncated toward zero; a node with NODE_START
// opens a loop, every other node draws a line), its coverage is passed
// through a 256-entry gamma table, and each covered pixel is blended with
// the engine's lerp: weight = alpha x (coverage + 1), each byte
// d = (d x 65536 + (s - d) x weight) >> 16. The sweep is confined to the
// path's bounds widened by 2 pixels and cut to the surface; an empty node
// list paints nothing.
#pragma once

#include <cstdint>

#include <agg2/agg_rendering_buffer.h>

class CNodeArray;
struct PixGenHueWheel;

// The rows are the surface's pixels with row 0 the top row. `gamma` null
// takes DefaultCoverageGamma.
void FillNodeArrayPath(const CNodeArray& nodes, PixGenHueWheel& fill, agg::rendering_buffer& rows,
                       const std::uint8_t* gamma = nullptr);
