// The stroke path of a node array and the outline of its stroke: the path
// the raster engine strokes for a graphic's outline, and, with node
// thinning on, that stroke already converted into an outline polygon in
// layout units, so that drawing only rasterizes it.
#pragma once

class CNodeArray;

// Rebuilds the array's stroke path from its nodes (as BuildAggPath; with
// openLoopsOnly the loops that end on their start are left out and nothing
// more is done). Otherwise, with "Globals.OptimalNodes" on and not while
// rendering for export into a bitmap, strokes the path with the array's
// width, join and cap (AGG's defaults otherwise) into the stroke outline
// nodes.
void BuildNodeStrokePath(CNodeArray& nodes, bool openLoopsOnly);
