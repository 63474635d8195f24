// What a change of the current object needs of the parts of the program
// that show the selection: the property bars of the main frame, the frame's
// bar refresh, the selection marks over the work window and the selection
// information in the info bar. Those parts install their functions when
// they are made; a function left empty means the part does not exist yet,
// and the selection goes on without it.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CPartEditor;

struct SelectionHooks {
  // The window of the frame's property bar with the id; null when the frame
  // has no such bar.
  std::function<HWND(int barId)> findPropBar;
  // The frame's slot that refreshes its bars (called with 1 while the undo
  // history undoes or redoes).
  std::function<void(int option)> refreshBars;
  // Toggles the selection marks of the graphic in the editor's window.
  std::function<void(CPartEditor& editor, CBaseGraphic* graphic)> toggleMarks;
  // Rebuilds the selection information for the graphic and the graphic it
  // shows; notify also tells the property bars with the bar flag.
  std::function<void(CPartEditor& editor, CBaseGraphic* graphic, CBaseGraphic* shown, bool notify,
                     bool quiet, int barFlag)>
      drawSelInfo;
  // Every property bar of the frame drops its selection (the program
  // shuts down).
  std::function<void()> clearPropBarSelections;
  // The diagnostic selection window dumps the graphic the selection shows
  // (nothing while the window is closed).
  std::function<void(CBaseGraphic* shown)> dumpSelection;
};

// The installed functions (all empty until something installs them).
SelectionHooks& GetSelectionHooks();

// The part editor's step at shut-down: every property bar of the frame
// drops its selection (through clearPropBarSelections), between the
// "[@Quit]" trace lines.
void ClearAllPropBarSelections();
