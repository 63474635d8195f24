// CModalTubeSupports, the tube support mode of the vector edit tool
// (command 23837): the tool's pick follows the vector under the pointer in
// any graphic, and each click adds or removes a tube support there, one
// undo group "Add Tube Support" per click. The mode holds no mouse capture
// and lasts until the tool ends it.
#pragma once

#include "geometry/fpoint.h"
#include "tools/vecedit/VecEditOp.h"

struct CModalTubeSupports : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return 0; }

  FPOINT last;
};

LRESULT ModalTubeSupportsProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
