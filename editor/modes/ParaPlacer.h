// The "Paratext Placer": after a paragraph text is pasted, its outline
// follows the mouse (snapped as a dragged object is) and a left click adds
// a copy of it, with its frame, at that point; a right click or Escape
// leaves the layout as it was. The paste's step stays open while the mode
// runs: the click closes it, and so does any other end of the mode. One
// click places one copy and ends the mode.
//
// Ownership: the mode object is made by the mode procedure on 1031 and
// freed on 1032; it owns the pasted paragraph's frame graphic and its own
// copy of the paragraph. User-interface thread only.
#pragma once

#include <memory>

#include "editor/modes/EditorMode.h"
#include "graphics/Graphic.h"

class CPartEditor;

struct ParaPlacer : CEditorMode {
  // Keeps the option bit, takes the cursor, puts the graphic at the origin
  // with its bounds from its letters, copies it and shows the outline at
  // the cursor.
  void Start(int option, CGraphic* placed);
  // The outline moves so that the paragraph's top-left corner is at the
  // (snapped) window point.
  void OnMouseMove(LPARAM point);
  // Adds the copy at the paragraph's place, with its frame; false for a
  // placer without a graphic.
  bool OnLeftButtonDown();
  // Erases the outline, lets the mouse go and closes the paste's step
  // while it is still open (an empty one leaves no step).
  void Abandon();

  HCURSOR cursor = nullptr;
  CGraphic* graphic = nullptr;
  CPartEditor* editor = nullptr;
  CGraphic copy;
  bool drawn = false;
  CGraphic* source = nullptr;
  std::unique_ptr<CGraphic> frame;
  bool option = false;
  // Where the paragraph's top-left corner was when it was pasted.
  FPOINT startCorner{0, 0};
  // The part the click added, or null.
  CGraphic* placed = nullptr;
  // The undo groups open when the mode started; the innermost is the
  // paste's step.
  int openGroups = 0;
};

std::intptr_t ParaPlacerProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                             WPARAM wParam, LPARAM lParam);
// Starts the placer on the pasted paragraph, handing it the paragraph's
// frame graphic (or none); false when it could not start.
bool StartParaPlacer(CPartEditor& editor, CGraphic* pasted, std::unique_ptr<CGraphic> frame);
