// CCenterMove, the drag of an arc's centre: the arc keeps its start point
// and its sweep, its end swings round the new centre and the next element
// starts there; snapped unless Ctrl is held, squared against the start and
// the next element's end. One undo step "Move Arc Center".
#pragma once

#include "tools/vecedit/VecEditOp.h"

struct CCenterMove : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void MoveTo(WPARAM keys, LPARAM point);
};

LRESULT CenterMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
