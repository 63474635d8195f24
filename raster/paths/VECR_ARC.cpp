/*
 * Walks a circular arc in equal angle steps. Init fixes the count, step and radius; Next computes
 * each point in the graphic's own units and only then applies the affine, so the matrix must
 * outlive the walk.
 */
#include "raster/paths/VECR_ARC.h"

#include <cmath>

#include "geometry/vec.h"

namespace {
// 4 degrees, as the single-precision value the count is divided by.
constexpr double kFourDegrees = static_cast<double>(0.06981317f);
}  // namespace

void VECR_ARC::Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) {
  m_Element = element;
  m_Matrix = &matrix;
  m_Centre = element->GetCentre();
  const FPOINT end = element->GetEndPoint();
  const double sweep = element->GetSweep();

  FPOINT c = m_Centre, e = end;
  matrix.Map(c.x, c.y);
  matrix.Map(e.x, e.y);
  const float layoutRadius = static_cast<float>(c.DistanceTo(e));
  int n = static_cast<int>(layoutRadius * matrix.scale);
  // The smaller of the two counts wins: a layout radius of 50 at scale 2 allows 100, a quarter
  // turn allows 22, so 22 is used.
  const int t = static_cast<int>(std::fabs(sweep) / kFourDegrees);
  if (t < n) n = t;
  if (n <= 0) n = 1;
  if (n > 360) n = 358;
  if (n > 1 && (n & 1)) ++n;
  m_Count = n;
  m_Step = sweep / n;
  m_Radius = static_cast<float>(m_Centre.DistanceTo(end));
  m_Angle = m_Centre.AngleTo(start);
  m_Index = 0;
}

bool VECR_ARC::Next(FPOINT& point) {
  // Stepping first leaves out the start point and makes the last vertex land on the start angle
  // plus the whole sweep.
  m_Angle += m_Step;
  double x = std::cos(m_Angle) * m_Radius + m_Centre.x;
  double y = std::sin(m_Angle) * m_Radius + m_Centre.y;
  m_Matrix->affine.transform(&x, &y);
  point = FPOINT(static_cast<float>(x), static_cast<float>(y));
  ++g_VertexCounters.vertices;
  ++g_VertexCounters.arcVertices;
  ++m_Index;
  return m_Index < m_Count;
}
