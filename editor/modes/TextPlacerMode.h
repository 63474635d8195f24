// The "Text Placer" mode of the layout editor: a set of hidden text lines
// moves together as the rubber rectangle of their joint bounds, which
// follows the mouse and snaps like a dragged point; one click of the left
// button puts the lines there and shows them. The anchor of the rectangle
// is the point (left + j * width / 2, bottom), j being the justification
// (0 left, 1 centre, 2 right) of the last line; the click puts the last
// line's origin on it and every other line keeps its offset from that line.
//
// Escape or the right button ends the placing without a click. A placer
// started to take its step back on cancel (a paste) then undoes the step
// that made the lines, when it is still the last one, and drops it from the
// history; otherwise the lines show where they are, so that none stays
// hidden in the layout.
#pragma once

#include <vector>

#include "editor/modes/EditorMode.h"
#include "geometry/fpoint.h"

class CAction;
class CGraphic;
class CPartEditor;

struct CTextPlacerMode : CEditorMode {
  std::vector<CGraphic*> lines;
  // Joint bounds in layout units, y up.
  float left = 1.0e7f, top = -1.0e7f, right = -1.0e7f, bottom = 1.0e7f;
  CGraphic* reference = nullptr;
  int justification = 0;
  bool drawn = false;
  // The step that made the lines, taken back on cancel: the history's last
  // action and its position when the placer started; null for none.
  CAction* step = nullptr;
  int stepPosition = 0;

  FPOINT Anchor() const;
};

// The mode procedure: 1031 takes the lines as a std::vector<CGraphic*>*
// in lParam (copied); 512 and 513 drive it, Escape and the right button
// cancel it, 2 ends it.
std::intptr_t TextPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                 WPARAM wParam, LPARAM lParam);

// Ends the editor's mode and starts the placer for the lines; false when
// there is nothing to place. With takeBackOnCancel the step that made the
// lines (the history's last) is taken back when the placing is cancelled.
bool StartTextPlacer(CPartEditor& editor, const std::vector<CGraphic*>& lines,
                     bool takeBackOnCancel = false);

// The text entry of the text commands (the user-interface layer registers
// it at start-up): (editor, option) -> 1 for OK, 2 for cancel.
using TEXTENTRYPROC = int (*)(CPartEditor& editor, int option);
void SetTextEntryProc(TEXTENTRYPROC proc);
TEXTENTRYPROC GetTextEntryProc();

// The text height last shown by the text tool's bar (0 until then), the
// height of new text lines.
float GetLastTextHeight();
void SetLastTextHeight(float height);

// A text line "Text" with the text engine's defaults, hidden, on the
// current layer, handed to the placer.
CGraphic* CreateTesterText(CPartEditor& editor);
