// The path node: one point of a raster-engine path, with its flag word and
// six further 32-bit words carried along unchanged. It is the node of the
// node arrays (NODE): in a node array it is in layout units (y up), in a
// fill's own node list in device pixels of the surface (y down). This file
// holds the mapping from the one to the other and the rule by which a node
// in device pixels enters a cell outline.
#pragma once

#include "graphics/devicedata/NODE.h"
#include "raster/renderers/CellOutline.h"
#include "raster/EngineClipState.h"

using PathNode = NODE;

// The node mapped from layout units to device pixels through the view, in
// double precision: x' = (x - view left) x x scale + device left, y' =
// device height - (y - view bottom) x y scale + device top. The flag word
// and the further words are copied.
PathNode MapPathNode(const EngineClipState& view, const PathNode& node);

// A node in device pixels into the outline: X = x x 256 and Y = y x 256
// truncated toward zero; a node with bit 0x1 moves, any other draws a line.
void AddPathNode(CellOutline& outline, const PathNode& node);
