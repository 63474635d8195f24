/*
 * Splits the weld effect into plan, compute and apply steps around work_, with no limit on when it
 * is planned.
 */
#include "graphics/dyneffects/TopWeldOp.h"

#include "core/logs/Trace.h"

CTopWeldOp::CTopWeldOp(CGraphic* graphic) : graphic_(graphic) { graphic_->PlanWeldEffect(work_); }

void CTopWeldOp::Do() {
  TraceMsg("[@PP] CTopWeldOp::Do(%d): enter", number);
  CGraphic::ComputeWeldEffect(work_);
  TraceMsg("[@PP] CTopWeldOp::Do(%d): exit", number);
}

void CTopWeldOp::Finish() { graphic_->ApplyWeldEffect(work_); }
