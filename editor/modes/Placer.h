// The "Placer" mode of a part editor: a pasted or imported part follows
// the mouse as the exclusive-or frame of its bounds, its origin on the
// pointer and snapped as a dragged point snaps; a left click adds it to
// the layout there (CPartEditor::AddImportedObject, one undo step). A click
// with Ctrl leaves a copy and goes on with a fresh one; the right button
// (or Escape) ends the mode without adding anything.
//
// Creation flags: kPlacerKeepListPlace leaves the added part at the end of
// the graphic list; kPlacerPlaceOriginal moves the given graphic itself
// instead of a working copy. The given graphic belongs to the caller, who
// keeps it alive while the mode runs.
#pragma once

#include "editor/modes/EditorMode.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"

class CPartEditor;

constexpr int kPlacerKeepListPlace = 0x1;
constexpr int kPlacerPlaceOriginal = 0x2;

struct CPlacer : CEditorMode {
  CPlacer() = default;

  // Takes the flags, puts the graphic's origin at (0, 0), captures the
  // mouse, shows the hint, makes the working copy and follows the cursor
  // where it is.
  void Start(int creationFlags, CGraphic* graphic);
  // Moves the frame to the window point, snapped.
  void MouseMove(POINT point);
  // Adds the graphic being placed; false when it is no part.
  bool LeftButtonDown(WPARAM keys);
  // Draws the frame (again, which erases it).
  void DrawOutline();
  void EraseOutline();

  // The state every mode keeps.
  DWORD modeFlags = 0;
  HCURSOR cursor = nullptr;
  // The working copy.
  CGraphic working;
  CPartEditor* editor = nullptr;
  HPEN pen = nullptr;
  // The graphic being placed: the working copy, or the given graphic.
  CGraphic* graphic = nullptr;
  bool keepListPlace = false;
  bool placeOriginal = false;
  bool multiple = false;
  bool drawn = false;
  // The undo groups open when the placing started (the starting command's
  // among them): the click closes the innermost, and so does ending the
  // mode without a click.
  int openGroups = 0;
  // What the last click added; null until then.
  CGraphic* placed = nullptr;
};

// The mode procedure: 1031 takes the creation flags in wParam and the
// graphic as a CGraphic* in lParam.
std::intptr_t PlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                             WPARAM wParam, LPARAM lParam);

// Ends the editor's mode and starts the placer with the graphic; false
// when no mode could be made (no graphic).
bool StartPlacer(CPartEditor& editor, int creationFlags, CGraphic* graphic);
