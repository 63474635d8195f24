// The "Mounting Holes" mode: a hole of a preset's diameter follows the
// mouse as the placer moves a part (editor/modes/Placer.h), a circle
// centred on the pointer; a click adds it to the layout, a click with Ctrl
// leaves a hole and goes on with the next. The hole graphic is made once
// and shared by every start. User-interface thread only.
#pragma once

#include "editor/modes/EditorMode.h"

class CPartEditor;
struct MountingHole;

// Ends the editor's mode and starts hole placement with the preset's
// circle (named after the hole, its origin at its centre, its size fixed);
// the new mode, or null for a hole of no diameter.
CEditorMode* StartMountingHoleMode(CPartEditor& editor, const MountingHole& hole);
// The mode's procedure: the placer's, under the name "Mounting Holes".
std::intptr_t MountingHoleModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam);
