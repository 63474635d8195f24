// ITALICIZER, the direct-edit operator that slants the selected graphic
// while its upper-middle handle is dragged: only the pointer's movement
// along the graphic's top edge counts. Ctrl sets the slant to 0 and
// freezes it until Ctrl is pressed again. The drag is one undo step,
// "Slant '<name>'", renamed "Slant" at the first move (CVGAction).
//
// Ownership: made by StartItalicizer as the editor's direct-edit
// operation, deleted by EndDirectEditOp; deleted without a release it
// finishes first. User-interface thread only.
#pragma once

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"

class CAction;
class CPartEditor;

struct ITALICIZER : DIREDITOP {
  ITALICIZER() = default;
  ~ITALICIZER() override;

  void Begin(CPartEditor* parts, CBaseGraphic* target, float x, float y);
  void Track(WPARAM keyState, LPARAM lParam);
  void ZeroSlant();
  void End(WPARAM keyState, LPARAM lParam);

  // Fields after the base, in order.
  FPOINT start{0, 0};
  int viewEnclosed = 0;
  FPOINT cursor{0, 0};
  double startSlant = 0;
  double totalSlant = 0;  // always the graphic's slant
  BYTE frozen = 0;
  CPartEditor* parts = nullptr;
  CAction* action = nullptr;

 private:
  void ShowSlant();
  bool ended_ = false;
};

// (x, y): the press in layout units.
DIREDITOP* StartItalicizer(CPartEditor* editor, CBaseGraphic* graphic, float x, float y);
// Events: 1 move, 2 release, 3 Ctrl; others are not handled.
LRESULT ItalicizerCallback(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                           LPARAM point);
