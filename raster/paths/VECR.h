// The vertex sources: each turns one path element into a short run of
// straight-edge end points in layout units (already through the graphic's
// affine), with a number of points chosen from the element's size on the
// device. The segment's start point is never emitted; the last vertex is
// the segment's end.
#pragma once

#include "geometry/fpoint.h"
#include "raster/paths/GraphicMatrix.h"

struct VEC;

// Drawing statistics: vertices emitted by every vertex source, and arc
// vertices among them. The screen drawing zeroes both when a paint starts.
struct VERTEXCOUNTERS {
  long vertices = 0;
  long arcVertices = 0;
};
extern VERTEXCOUNTERS g_VertexCounters;

class VECR {
 public:
  virtual ~VECR() = default;
  // Prepares the source for the segment that starts at start (the previous
  // element's end point, in the graphic's units).
  virtual void Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) = 0;
  // Writes the next vertex; true when more follow.
  virtual bool Next(FPOINT& point) = 0;
  virtual bool HasMore() const = 0;

 protected:
  const VEC* m_Element = nullptr;
  const GraphicMatrix* m_Matrix = nullptr;
};
