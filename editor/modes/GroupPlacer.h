// The "GroupPlacer" mode of a part editor: a group of graphics that an
// import has just added to the layout is hidden, and a rectangle of its
// size follows the mouse (snapped as a dragged point snaps); a left click
// moves the group so that the lower-left corner of its members lies on the
// point and shows it again. The import's undo step stays open while the
// mode runs: the click closes it, so that adding and placing are one step;
// Escape, the right button or any other end of the mode takes the step
// back, which removes the group again and leaves the layout as it was.
// With "Globals.SimplyLEDMode" the placed graphics leave the group.
#pragma once

#include "editor/modes/EditorMode.h"
#include "geometry/fpoint.h"

class CGroup;
class CPartEditor;

struct CGroupPlacer : CEditorMode {
  // Hides the group, takes its size, captures the mouse, shows the hint
  // and follows the cursor where it is.
  void Start(CGroup* group);
  // Moves the rectangle's lower-left corner to the window point, snapped.
  void Track(POINT point);
  // Moves the group to the rectangle and shows it; closes the step.
  void Place();
  // Ends without a click: the rectangle goes and the step is taken back.
  void Cancel();
  // The editor goes away: its windows are gone and nothing is undone; the
  // import's step is closed as it stands.
  void Forget();
  void DrawRectangle();
  void EraseRectangle();

  CPartEditor* editor = nullptr;
  CGroup* group = nullptr;
  // Lower-left corner and size of the rectangle, layout units.
  FPOINT origin;
  float width = 0;
  float height = 0;
  bool drawn = false;
  bool placed = false;
  // The undo groups open when the mode started; the innermost is the
  // import's step.
  int openGroups = 0;
};

// The mode procedure: 1031 takes the group as a CGroup* in lParam.
std::intptr_t GroupPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                  WPARAM wParam, LPARAM lParam);

// Ends the editor's mode and starts placing the group; false when no mode
// could be made.
bool StartGroupPlacer(CPartEditor& editor, CGroup* group);
