// The colour picker of the layout's Fill Color and Stroke Color commands:
// a colour well of the fill (kind 1) or the stroke (kind 2) that starts
// with the current object's colour, sits unseen at the top-left corner of
// the layout window and opens the picker there (placement 2). Previews and
// the picker's Close reach the layout through the layout editor's window
// as colour-picked messages. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// Runs the picker for the fill (true) or the stroke (false) of the editor's
// current object; IDOK after Close, IDCANCEL after Escape, 0 when the
// editor has no window.
INT_PTR RunSelectionColorPicker(CLayoutEditor& editor, bool fill);
