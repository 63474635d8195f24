// Choosing the vertex source of a path element. Each caller owns its own
// set of the three sources (one per walk, on its stack), so that private
// engine instances and nested renders never disturb each other's segment.
#pragma once

#include "raster/paths/VECR_ARC.h"
#include "raster/paths/VECR_BEZ.h"
#include "raster/paths/VECR_LINE.h"

struct VERTEXSOURCES {
  VECR_LINE line;
  VECR_ARC arc;
  VECR_BEZ bez;
};

// The arc source for VT_ARC (tested first), the Bezier source for
// VT_BEZIER, each after Init; otherwise (a line, any other element or no
// element) the line source with the element and matrix stored. The source
// stays valid until the next call on the same set.
VECR* SelectVertexSource(VERTEXSOURCES& sources, const FPOINT& start, const VEC* element,
                         const GraphicMatrix& matrix);

#include <agg2/agg_path_storage.h>

class CVecEnumer;

// The walk of the shape-fill renderers over a graphic's elements, into a
// path in layout units: a VT_START element moves to its mapped point; a
// line, arc or Bezier after a start adds its vertices as lines; a segment
// before any start, and any element with none of these bits, is skipped
// (the next segment starts from the last point drawn). Returns the number
// of vertices added.
// Only the tests call it; defined in tests/support/probes.
int AppendVertexPath(agg::path_storage& path, CVecEnumer& elements, const GraphicMatrix& matrix);
