/*
 * Cuts one bevel piece with its cutter when the job runs, tracing entry and exit; if either
 * pointer is null, only the two trace lines are written.
 */
#include "effects/BevelOp.h"

#include "core/logs/Trace.h"
#include "graphics/dyneffects/DynEffectWork.h"

CBevelOp::CBevelOp(CGraphic* piece, CGraphic* cutter, float inset, const FPOINT& shift,
                   bool highlight)
    : piece(piece), cutter(cutter), inset(inset), shift(shift), highlight(highlight) {
  number = 1;
}

void CBevelOp::Do() {
  TraceMsgUngated("[@PP] CBevelOp::Do(%d): enter", number);
  if (piece && cutter) CutBevelPiece(*piece, *cutter, inset, shift);
  TraceMsgUngated("[@PP] CBevelOp::Do(%d): exit", number);
}
