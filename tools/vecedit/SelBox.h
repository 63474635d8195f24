// CSelBox, the rubber-band box of the vector edit tool, dragged from a
// press on nothing: at the release the nodes strictly inside it become a
// selection (node mode) or the elements inside it are deleted (delete
// mode); "Globals.ShiftDeletesVectors" says which of the two Shift gives.
// No undo step of its own (the deletion records "Delete Vectors").
#pragma once

#include "geometry/fpoint.h"
#include "tools/vecedit/VecEditOp.h"

struct CSelBox : VECEDITOP {
  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void DrawBox() const;

  FPOINT anchor;
  FPOINT corner;
};

LRESULT SelBoxProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
