// The job that rebuilds the easy bevel of one graphic in a parallel run of its
// dynamic effects: planned when it is made and applied by Finish, both on
// the calling thread; Do computes on the job's own copies only.
#pragma once

#include "core/jobs/ParallelOp.h"
#include "graphics/dyneffects/DynEffectWork.h"

class CTopBevelOp : public CParallelOp {
 public:
  CTopBevelOp(CGraphic* graphic, bool onlyWithinLimit);
  void Do() override;
  void Finish() override;

 private:
  CGraphic* graphic_;
  EASYBEVELWORK work_;
};
