// The enumerator over a graphic's vector list; deleted items are skipped by
// the list itself.
#pragma once

#include "raster/paths/VecEnumer.h"

class CVLVecEnumer : public CVecEnumer {
 public:
  explicit CVLVecEnumer(CGraphic* graphic) : CVecEnumer(graphic) {}
  // Null throughout for a graphic without a vector list.
  VEC* Next(VEC* previous) override;
};
