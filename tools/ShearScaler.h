// SHEARSCALER, the direct-edit operator that shears the selected graphic
// vertically while a side handle is dragged with Shift: the dragged side
// follows the pointer, measured from the opposite side and relative to the
// graphic's rotation. Ctrl sets the shear to 0 (every second press). The
// drag is one undo step "Shear '<name>'" (CVGAction).
//
// Ownership: made by StartShearScaler as the editor's direct-edit
// operation, deleted by EndDirectEditOp; deleted without a release it
// finishes first. User-interface thread only.
#pragma once

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"

class CAction;
class CPartEditor;

struct SHEARSCALER : DIREDITOP {
  SHEARSCALER() = default;
  ~SHEARSCALER() override;

  void Begin(CPartEditor* parts, int handleCode);
  void Move(WPARAM keyState, LPARAM lParam);
  void Reset();
  void Finish(WPARAM keyState, LPARAM lParam);

  // Fields after the base, in order.
  FPOINT cursor{0, 0};
  WORD handleCode = 6;  // 5 middle left, 6 middle right
  int viewEnclosed = 0;
  CPartEditor* parts = nullptr;
  CAction* action = nullptr;
  bool resetToggle = false;
  double shear = 0;  // the shear the drag has set, the graphic's own for a part

 private:
  bool ended_ = false;
};

DIREDITOP* StartShearScaler(CPartEditor* editor, CBaseGraphic* graphic, int handleCode);
// Events: 1 move, 2 release, 3 Ctrl; others are not handled.
LRESULT ShearScalerCallback(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                            LPARAM point);
