/*
 * Cuts a cubic curve into straight pieces up front and hands out their end points one by one. Init
 * chooses the depth and fills m_Points in the graphic's own units; Next maps each point through
 * the stored matrix, which must outlive the walk.
 */
#include "raster/paths/VECR_BEZ.h"

#include <algorithm>

#include "geometry/curves/bez.h"
#include "geometry/vec.h"

namespace {
FPOINT Mid(const FPOINT& a, const FPOINT& b) {
  return FPOINT((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}
}  // namespace

void VECR_BEZ::Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) {
  m_Element = element;
  m_Matrix = &matrix;
  const BEZ bez = BEZ::FromVec(start, *element);
  const float l1 = static_cast<float>(bez.p0.DistanceTo(bez.p1));
  const float l2 = static_cast<float>(bez.p2.DistanceTo(bez.p3));
  const float l3 = static_cast<float>(bez.p0.DistanceTo(bez.p3));
  const float length = std::max(l3, l1 + l2);
  // A length of 30 with sx 1 and scale 1 gives k = 30, so depth 3 and 8 pieces.
  const int k = static_cast<int>(length * matrix.affine.sx * matrix.scale);
  int depth = 5;
  if (k < 5) {
    depth = 1;
  } else if (k < 20) {
    depth = 2;
  } else if (k < 50) {
    depth = 3;
  } else if (k < 150) {
    depth = 4;
  }
  m_Count = 1 << depth;
  m_Filled = 0;
  Subdivide(bez.p0, bez.p1, bez.p2, bez.p3, depth);
  m_Index = 0;
}

void VECR_BEZ::Subdivide(FPOINT p0, FPOINT p1, FPOINT p2, FPOINT p3, int depth) {
  if (depth == 0) {
    // Only the deepest calls store a point, and the left half runs before the right, so the points
    // lie in order along the curve.
    if (m_Filled < kMaxPoints) m_Points[m_Filled++] = p3;
    return;
  }
  const FPOINT p01 = Mid(p0, p1), p12 = Mid(p1, p2), p23 = Mid(p2, p3);
  const FPOINT p012 = Mid(p01, p12), p123 = Mid(p12, p23);
  const FPOINT p0123 = Mid(p012, p123);
  Subdivide(p0, p01, p012, p0123, depth - 1);
  Subdivide(p0123, p123, p23, p3, depth - 1);
}

bool VECR_BEZ::Next(FPOINT& point) {
  // The index is held at the last point, so a call past the end repeats the curve's end.
  point = m_Points[std::min(m_Index, m_Count - 1)];
  m_Matrix->Map(point.x, point.y);
  ++g_VertexCounters.vertices;
  ++m_Index;
  return m_Index < m_Count;
}
