// CVecMove, the drag of a node (the picked element's end point): the node
// follows the pointer, snapped unless Ctrl is held and squared to the
// axes, the next element's start with it and a smooth Bezier node's
// control points by the same move; with Shift over another loop's end it
// snaps onto it with one beep and the release joins the two loops. One
// undo step "Move Vector". User-interface thread only.
#pragma once

#include "tools/vecedit/VecEditOp.h"

struct CVecMove : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;

  // One step of the drag; false when it snapped again onto the same join
  // target and drew nothing.
  bool MoveTo(WPARAM keys, LPARAM point);
  // The common-point picks' elements moved to the node too.
  void MoveCommonPoints();

  int smoothBezier = 0;
};

LRESULT VecMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
