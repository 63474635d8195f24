// CVecJoin, the join of a loop's end to another loop's end ("Close Loop",
// and the second half of the connect commands): the end follows the
// pointer and snaps, with one beep, onto a loop end near it; the next
// left click joins the two loops (or closes the loop). Option bit 0x1
// marks the joining element as a blackout. One undo step "Join Vectors".
#pragma once

#include "tools/vecedit/VecEditOp.h"

constexpr int kJoinBlackout = 0x1;

struct CVecJoin : VECEDITOP {
  // A connect command's group still open: an operation ended before its
  // click (the tool ended mid-connect) closes it, so no group stays open.
  ~CVecJoin() override;
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return 0; }

  // Set by the connect commands, whose group the click closes.
  bool closesGroup = false;
};

LRESULT VecJoinProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
