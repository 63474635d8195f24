// The vertex source of a cubic Bezier curve: de Casteljau halving to a
// depth of 1 to 5 (2 to 32 pieces) chosen from the curve's size along the
// affine's first coefficient, so that a rotated curve gets few pieces.
#pragma once

#include "raster/paths/VECR.h"

class VECR_BEZ : public VECR {
 public:
  static constexpr int kMaxPoints = 32;

  void Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) override;
  bool Next(FPOINT& point) override;
  bool HasMore() const override { return m_Index < m_Count; }

  int GetCount() const { return m_Count; }

 private:
  void Subdivide(FPOINT p0, FPOINT p1, FPOINT p2, FPOINT p3, int depth);

  int m_Count = 0;
  int m_Index = 0;
  int m_Filled = 0;
  FPOINT m_Points[kMaxPoints];
};
