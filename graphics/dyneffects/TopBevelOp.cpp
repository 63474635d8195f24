/*
 * Splits the easy bevel's rebuild into plan, compute and apply steps that pass their data through
 * work_, so Finish must follow Do.
 */
#include "graphics/dyneffects/TopBevelOp.h"

#include "core/logs/Trace.h"

CTopBevelOp::CTopBevelOp(CGraphic* graphic, bool onlyWithinLimit) : graphic_(graphic) {
  graphic_->PlanEasyBevel(work_, onlyWithinLimit);
}

void CTopBevelOp::Do() {
  TraceMsg("[@PP] CTopBevelOp::Do(%d): enter", number);
  CGraphic::ComputeEasyBevel(work_);
  TraceMsg("[@PP] CTopBevelOp::Do(%d): exit", number);
}

void CTopBevelOp::Finish() { graphic_->ApplyEasyBevel(work_); }
