// The editors' windows that drawing reaches below the editors: the main
// editor's window of the program's global record, and the work window of
// the current editor, whose source the editors install when the first one
// is made. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The slot of the main editor's window (null until the frame sets it).
HWND* MainEditorWindowSlot();
void SetCurrentWorkWindowSource(HWND (*source)());
// The current editor's work window; null without an editor or window.
HWND CurrentWorkWindow();
