/*
 * Hands out a line's end point through the affine; Init only stores the two pointers, so element
 * and matrix must live until Next.
 */
#include "raster/paths/VECR_LINE.h"

#include "geometry/vec.h"

void VECR_LINE::Init(const FPOINT&, const VEC* element, const GraphicMatrix& matrix) {
  m_Element = element;
  m_Matrix = &matrix;
}

bool VECR_LINE::Next(FPOINT& point) {
  point = m_Element ? m_Element->GetEndPoint() : FPOINT(0, 0);
  if (m_Matrix) m_Matrix->Map(point.x, point.y);
  ++g_VertexCounters.vertices;
  return false;
}
