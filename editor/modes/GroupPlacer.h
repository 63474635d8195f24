// The "GroupPlacer" mode of a part editor: a group of graphics that an
// import has just added to the layout is hidden, and a rectangle of its
// size follows the mouse (snapped as a dragged point snaps); pressing the
// left button moves the group so that the lower-left corner of its members
// lies on the point and shows it again. Dragging with the button held then
// sizes a rectangle of the group's proportions from that corner, and the
// release scales the group into it (moves of 10 pixels or less keep its
// own size; a drag up or to the left folds the rectangle back over the
// press point). The import's undo step stays open while the mode runs: the
// release closes it, so that adding, placing and sizing are one step.
// Escape or the right button before the press takes the step back, which
// removes the group again and leaves the layout as it was; any other end
// of the mode before the press (another tool, another mode) shows the
// group again where it is and closes the step; after the press the group stays where the press put
// it, at its own size. A group of one member leaves its group when it lands; with
// "Globals.SimplyLEDMode" every placed graphic does.
#pragma once

#include "editor/modes/EditorMode.h"
#include "geometry/fpoint.h"

class CGroup;
class CPartEditor;

struct CGroupPlacer : CEditorMode {
  // Hides the group, takes its size, captures the mouse, shows the hint
  // and follows the cursor where it is.
  void Start(CGroup* group);
  // Before the press: moves the rectangle's lower-left corner to the
  // window point, snapped. While dragging: sizes the rectangle from that
  // corner to the point's width, keeping the group's proportions.
  void Track(POINT point);
  // The left button went down at the window point: the group lands there
  // at its own size and the drag begins.
  void ButtonDown(POINT point);
  // Moves the group to the rectangle (and, with `last`, scales it to the
  // rectangle's size) and shows it. With `last` the placing ends: a
  // one-member group is dissolved and the step is closed.
  void Place(bool last);
  // Ends without a release: before the press the rectangle goes and the
  // step is taken back; after it the group keeps the place the press gave
  // it and the step is closed.
  void Cancel();
  // Ended by another tool or mode (not Escape or the right button): before
  // the press the group shows again where it is and the step closes with
  // it; after the press as Cancel.
  void Abandon();
  // The editor goes away: its windows are gone and nothing is undone; the
  // import's step is closed as it stands.
  void Forget();
  void DrawRectangle();
  void EraseRectangle();

  CPartEditor* editor = nullptr;
  CGroup* group = nullptr;
  // Lower-left corner and size of the rectangle, layout units; the size is
  // signed while dragging.
  FPOINT origin;
  float width = 0;
  float height = 0;
  // The group's own size and its width over its height (0 for no height).
  float ownWidth = 0;
  float ownHeight = 0;
  float aspect = 0;
  // The left button is held; the window point where it went down.
  bool dragging = false;
  POINT start{0, 0};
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
