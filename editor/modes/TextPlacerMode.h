// The "Text Placer" mode of the layout editor: a set of hidden text lines
// moves together as the rubber rectangle of their joint bounds, which
// follows the mouse and snaps like a dragged point; one click of the left
// button puts the lines there and shows them. The anchor of the rectangle
// is the point (left + j * width / 2, bottom), j being the justification
// (0 left, 1 centre, 2 right) of the last line; the click puts the last
// line's origin on it and every other line keeps its offset from that line.
#pragma once

#include <vector>

#include "editor/modes/EditorMode.h"
#include "geometry/fpoint.h"

class CGraphic;
class CPartEditor;

struct CTextPlacerMode : CEditorMode {
  std::vector<CGraphic*> lines;
  // Joint bounds in layout units, y up.
  float left = 1.0e7f, top = -1.0e7f, right = -1.0e7f, bottom = 1.0e7f;
  CGraphic* reference = nullptr;
  int justification = 0;
  bool drawn = false;

  FPOINT Anchor() const;
};

// The mode procedure: 1031 takes the lines as a std::vector<CGraphic*>*
// in lParam (copied); 512 and 513 drive it, 2 ends it.
std::intptr_t TextPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                 WPARAM wParam, LPARAM lParam);

// Ends the editor's mode and starts the placer for the lines; false when
// there is nothing to place.
bool StartTextPlacer(CPartEditor& editor, const std::vector<CGraphic*>& lines);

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
