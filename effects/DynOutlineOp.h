// CDynOutlineOp: the parallel job that offsets one ring of a dynamic
// outline. The ring is a copy of its own (graphics/dyneffects/DynEffectWork.h) that
// no other job touches; the job outlines it with an outliner of its own.
#pragma once

#include <cstdint>

#include "core/jobs/ParallelOp.h"

class CGraphic;

class CDynOutlineOp : public CParallelOp {
 public:
  // The number is the ring's (1 to 3); a parallel run renumbers it.
  CDynOutlineOp(CGraphic* layer, float distance, std::uint64_t flags, float threshold,
                int ringNumber);
  // Offsets the ring by the distance (layout units); a distance of 100000
  // or more, or one that is not a number, leaves it as it is.
  void Do() override;
  // The ring's bounds recomputed from its vectors.
  void Finish() override;

  CGraphic* layer;  // not owned
  float distance;
  std::uint64_t flags;
  float threshold;
};
