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

int AppendVertexPath(agg::path_storage& path, CVecEnumer& elements, const GraphicMatrix& matrix) {
  VERTEXSOURCES sources;
  const VEC* previous = nullptr;
  int added = 0;
  for (VEC* v = elements.Next(nullptr); v; v = elements.Next(v)) {
    if (v->flags & VT_START) {
      FPOINT p = v->GetEndPoint();
      matrix.Map(p.x, p.y);
      path.move_to(p.x, p.y);
      ++added;
      previous = v;
    } else if ((v->flags & (VT_LINE | VT_ARC | VT_BEZIER)) && previous) {
      VECR* source = SelectVertexSource(sources, previous->GetEndPoint(), v, matrix);
      FPOINT p;
      bool more = true;
      while (more) {
        more = source->Next(p);
        path.line_to(p.x, p.y);
        ++added;
      }
      previous = v;
    }
  }
  return added;
}
