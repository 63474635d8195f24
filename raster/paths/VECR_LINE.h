// The vertex source of a straight line: its end point alone.
#pragma once

#include "raster/paths/VECR.h"

class VECR_LINE : public VECR {
 public:
  void Init(const FPOINT& start, const VEC* element, const GraphicMatrix& matrix) override;
  // The element's end point through the affine (the origin without an
  // element); false.
  bool Next(FPOINT& point) override;
  bool HasMore() const override { return false; }
};
