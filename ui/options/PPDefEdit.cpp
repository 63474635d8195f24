#include "ui/options/PPDefEdit.h"

#include "editor/LayoutEditor.h"
#include "services/settings/GlobalSettings.h"

CPPDefEdit::CPPDefEdit() : COptionsPage("OPTIONS_EDIT", "Edit", "OptionsEdit") {}

bool CPPDefEdit::OnInitDialog() {
  HideControl(kEditMaxUndo);
  HideControl(kEditMaxUndoLabel);
  return COptionsPage::OnInitDialog();
}

void CPPDefEdit::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kEditAutoSquare, Globals.AutoSquare);
  DDX_Check(dx, kEditDottedSelect, Globals.ShowDottedSelect);
  DDX_Check(dx, kEditSnapToGrid, Globals.SnapToGrid);
  DDX_Check(dx, kEditSnapToGuides, Globals.SnapToGuides);
  DDX_Check(dx, kEditAutoGrouping, Globals.AutoGrouping);
  DDX_Check(dx, kEditSingleLevel, Globals.SingleLevelGrouping);
  DDX_Check(dx, kEditShiftDeletes, Globals.ShiftDeletesVectors);
  DDX_Check(dx, kEditArcsToBeziers, Globals.ArcsToBeziersEMF);
  DDX_Check(dx, kEditClipDotted, Globals.ClipSelDotted);
  DDX_Check(dx, kEditLogHistory, Globals.LogHistory);
  DDX_Check(dx, kEditSelectByTouching, Globals.SelectByTouching);
  DDX_Check(dx, kEditSelectByBox, Globals.SelectByBBox);
  DDX_Check(dx, kEditLayoutDrag, Globals.AllowLayoutSizeDrag);
  DDX_Check(dx, kEditHollowHandles, Globals.ShowHollowHandles);
  DDX_Text(dx, kEditNudgeAmount, Globals.NudgeAmt);
  DDX_Check(dx, kEditNudgePixels, Globals.NudgeByPixels);
  DDX_Text(dx, kEditUpdateDelay, Globals.UpdateDelay);
  DDX_Text(dx, kEditMaxUndo, Globals.MaxUndoSteps);
}

void CPPDefEdit::ApplyAfterSave() { ApplyEditFlagsToLayout(); }

void ApplyEditFlagsToLayout() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  editor->SetLayoutFlags(kLayoutSnapToGuides, Globals.SnapToGuides != 0);
  editor->SetViewFlags(kViewAutoSquare, Globals.AutoSquare != 0);
}
