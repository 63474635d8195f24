// CBevelOp: the parallel job that cuts one piece of an easy bevel (the
// highlight or the shadow): the piece inset, its shifted copy cut away.
// The piece and its cutting copy are copies of their own
// (graphics/dyneffects/DynEffectWork.h) that no other job touches.
#pragma once

#include "core/jobs/ParallelOp.h"
#include "geometry/fpoint.h"

class CGraphic;

class CBevelOp : public CParallelOp {
 public:
  CBevelOp(CGraphic* piece, CGraphic* cutter, float inset, const FPOINT& shift, bool highlight);
  void Do() override;

  CGraphic* piece;   // not owned
  CGraphic* cutter;  // not owned
  float inset;       // layout units
  FPOINT shift;      // layout units, turned with the source
  bool highlight;
};
