// CLineMove, the drag of a line's body: both ends move with the pointer,
// parallel to the line, the neighbours refitted to the moved ends; no
// snapping and no squaring. One undo step "Move Line".
#pragma once

#include "geometry/fpoint.h"
#include "tools/vecedit/VecEditOp.h"

struct CLineMove : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void MoveTo(LPARAM point);

  FPOINT last;
};

LRESULT LineMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
