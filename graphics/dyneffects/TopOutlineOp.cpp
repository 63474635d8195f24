/*
 * Splits the dynamic outline's rebuild into plan, compute and apply steps that share work_; the
 * graphic must stay alive until Finish has run.
 */
#include "graphics/dyneffects/TopOutlineOp.h"

#include "core/logs/Trace.h"

CTopOutlineOp::CTopOutlineOp(CGraphic* graphic, bool onlyWithinLimit) : graphic_(graphic) {
  graphic_->PlanDynamicOutline(work_, onlyWithinLimit);
}

void CTopOutlineOp::Do() {
  TraceMsg("[@PP] CTopOutlineOp::Do(%d): enter", number);
  CGraphic::ComputeDynamicOutline(work_);
  TraceMsg("[@PP] CTopOutlineOp::Do(%d): exit", number);
}

void CTopOutlineOp::Finish() { graphic_->ApplyDynamicOutline(work_); }
