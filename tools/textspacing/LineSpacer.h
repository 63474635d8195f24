// LINESPACER, the direct-edit operator that spaces the lines of a text
// group by dragging: Shift on the group's lower-middle handle starts it, the
// top edge of the group follows the mouse with an outline of every line, and
// the release scales every text line's line spacing and its distance above
// the group's origin by the same factor, as one undo step "Change Line
// Spacing".
//
// Ownership: made by StartLineSpacer as the editor's direct-edit operation,
// deleted by EndDirectEditOp. User-interface thread only.
#pragma once

#include <vector>

#include "editor/modes/DirectEditOp.h"
#include "geometry/frect.h"

class CGroup;
class CPartEditor;

struct LINESPACER : DIREDITOP {
  // Keeps the editor, takes each member's relative place and height, draws
  // the marks and shows the hint.
  void Init(CPartEditor* parts);
  void OnMouseMove(LPARAM point);
  void OnButtonUp(LPARAM point);
  // One outline per member across the working rectangle, drawn in the
  // inverting pen: drawing them twice removes them.
  void DrawLineMarks();

  // The group's rectangle while dragging; its top follows the mouse.
  FRECT working;
  // Two floats per member, in member order: (member origin y - group
  // origin y) / group height, and its height in layout units.
  std::vector<float> lines;
  CPartEditor* parts = nullptr;
};

// Starts the operator on the group; answers it.
DIREDITOP* StartLineSpacer(CPartEditor* parts, CGroup* group);
// Mouse moves (1) and the release (2) answer 1; other codes 0.
LRESULT LineSpacerProc(DIREDITOP* op, CGraphicsEditor* editor, UINT code, WPARAM wParam,
                       LPARAM lParam);
