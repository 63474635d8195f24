// CBezierMove, the drag of one Bezier control point: handles 1 and 2 are
// the first (beside the start) and second (beside the end) control points
// of the picked element, 3 and 4 the same of the element after it, which
// the tool picks for the drag. With Ctrl the point is squared to its node;
// at a smooth node the control point across the node keeps its length and
// turns opposite the dragged one. One undo step "Move Bezier".
#pragma once

#include "tools/vecedit/VecEditOp.h"

struct CBezierMove : VECEDITOP {
  VECEDITOP* Begin(WPARAM handle, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void MoveTo(WPARAM keys, LPARAM point);
  bool IsFirstControlPoint() const { return handle == 1 || handle == 3; }

  int handle = 0;
  int previousSmooth = 0;
  int elementSmooth = 0;
};

LRESULT BezierMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
