// CPPDefEdit: the "Edit" page of the Options sheet (template OPTIONS_EDIT,
// dialog 2328, help topic "OptionsEdit"): selection, grouping, snapping,
// nudging and undo preferences, and the outside image editor (a program
// path typed or chosen with Browse). The "Max Undo Steps:" field and its label
// are hidden; the value still travels through the page unchanged. Apply
// stores them and sets the layout editor's snap-to-guides flag and its
// auto-square view flag from them. User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kEditAutoSquare = 223,
  kEditDottedSelect = 432,
  kEditSnapToGrid = 1345,
  kEditSnapToGuides = 1346,
  kEditAutoGrouping = 5,
  kEditSingleLevel = 10,
  kEditShiftDeletes = 6,
  kEditArcsToBeziers = 7,
  kEditClipDotted = 8,
  kEditLogHistory = 9,
  kEditSelectByTouching = 11,
  kEditSelectByBox = 12,
  kEditLayoutDrag = 13,
  kEditHollowHandles = 15,
  kEditNudgeAmount = 451,
  kEditNudgePixels = 1097,
  kEditUpdateDelay = 452,
  kEditMaxUndo = 453,
  kEditMaxUndoLabel = 2025,
  kEditImageEditor = 1356,
  kEditBrowseImageEditor = 1357,
};

class CPPDefEdit : public COptionsPage {
 public:
  CPPDefEdit();
  bool OnInitDialog() override;
  // Browse chooses the image editor's program file.
  bool OnCommand(int id, int code, HWND control) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyAfterSave() override;
};

// The editor's flags the Edit and Save pages set after saving: snap to
// guides (layout flag 0x4) and auto square (view flag 0x10).
void ApplyEditFlagsToLayout();
