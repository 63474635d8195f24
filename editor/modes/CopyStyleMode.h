// The copy-style mode: a click on a graphic copies a design style between
// that graphic and the editor's current object. Copying to (kind 1) takes
// the style from the current object and puts it on the graphic clicked;
// copying from (kind 0) takes it from the graphic clicked and puts it on
// the current object. The style is shown in the design-style dialog so
// that the user picks the properties; on OK it is applied as one undo
// group "Copy Style To" or "Copy Style From" and the graphic that took it
// is selected. The pointer is cursor 23253 over empty space and 23254 over
// a graphic; a click on nothing does nothing and the mode goes on. The
// mode ends after a copy (or its Cancel), and like every mode with the
// right button or Escape. User-interface thread only.
#pragma once

#include "editor/modes/EditorMode.h"

class CBaseGraphic;
class CPartEditor;

constexpr int kCopyStyleFrom = 0;
constexpr int kCopyStyleTo = 1;

struct CCopyStyleMode : CEditorMode {
  bool copyTo = true;
  // The editor's current object when the mode started.
  CBaseGraphic* source = nullptr;
};

// Ends the editor's running mode and starts copying with the kind (above);
// null, with a beep, without a current object.
CEditorMode* StartCopyStyleMode(CPartEditor& editor, int kind);
// The mode's procedure: 1031 takes (kind, the current object).
std::intptr_t CopyStyleModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam);
// The copy itself, as a click on the graphic does.
bool CopyStyleBetween(CPartEditor& editor, CBaseGraphic* source, CBaseGraphic* clicked,
                      bool copyTo);
