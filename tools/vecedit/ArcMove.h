// CArcMove, the drag of an arc's body: the arc becomes the arc through its
// start, the pointer and its end, or a line when those are collinear; in
// common-point editing the twin of the segment in the neighbouring loop
// follows at the release. One undo step "Move Arc".
#pragma once

#include "tools/vecedit/VecEditOp.h"

struct CArcMove : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void MoveTo(LPARAM point);
  // The twin becomes the arc of the element's centre running the other way.
  void UpdateTwin();

  VEC* twin = nullptr;
};

LRESULT ArcMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
