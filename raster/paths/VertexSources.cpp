/*
 * Prepares and returns the vertex source that fits an element's flags, and holds the counters the
 * sources add to. The result points into the caller's set and must not outlive it.
 */
#include "raster/paths/VertexSources.h"

#include "geometry/vec.h"
#include "raster/paths/VecEnumer.h"

VERTEXCOUNTERS g_VertexCounters;

VECR* SelectVertexSource(VERTEXSOURCES& sources, const FPOINT& start, const VEC* element,
                         const GraphicMatrix& matrix) {
  if (element && (element->flags & VT_ARC)) {
    sources.arc.Init(start, element, matrix);
    return &sources.arc;
  }
  if (element && (element->flags & VT_BEZIER)) {
    sources.bez.Init(start, element, matrix);
    return &sources.bez;
  }
  sources.line.Init(start, element, matrix);
  return &sources.line;
}
