// The vertex source of a circular arc: about one vertex per device pixel of
// radius, never more than one per 4 degrees of sweep; 1 or an even count.
#pragma once

#include "raster/paths/VECR.h"

class VECR_ARC : public VECR {
 public:
  void Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) override;
  bool Next(FPOINT& point) override;
  bool HasMore() const override { return m_Index < m_Count; }

  int GetCount() const { return m_Count; }

 private:
  int m_Count = 0;
  int m_Index = 0;
  double m_Angle = 0;
  double m_Step = 0;
  float m_Radius = 0;
  FPOINT m_Centre;
};
