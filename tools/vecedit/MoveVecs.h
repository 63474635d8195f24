// CMoveVecs, the drag of a selection of nodes: every selected element
// moves by the pointer's move, the elements next to the selection refitted
// so that the loops stay joined. One undo step "Move Vecs" of the whole
// list.
#pragma once

#include "tools/vecedit/VecEditOp.h"

struct CMoveVecs : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void MoveTo(LPARAM point);
};

LRESULT MoveVecsProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
