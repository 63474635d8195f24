/*
 * Moves the editing preferences between the page's controls and Globals, lets the user pick an
 * image editor program, and pushes two of the stored preferences into the open layout editor. One
 * list of exchange calls serves both loading and saving, so Globals is the state the steps share.
 * The push reads Globals, so it has to come after the values are stored there.
 */
#include "ui/options/PPDefEdit.h"

#include <string>

#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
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
  DDX_Text(dx, kEditImageEditor, Globals.ImageEditingApp);
}

bool CPPDefEdit::OnCommand(int id, int code, HWND control) {
  if (id == kEditBrowseImageEditor && code == BN_CLICKED) {
    // The field's text is the start; a chosen program replaces it.
    char typed[1024] = {};
    // The buffer takes 1023 characters and the terminator.
    GetDlgItemText(GetSafeHwnd(), kEditImageEditor, typed, sizeof typed);
    std::string path = typed;
    // The path goes in as the starting point and comes back as the choice. A result other than 1
    // leaves the field and the modified mark as they were.
    if (DoOpenFileDialog(GetSafeHwnd(), path, TranslateText("Select Image Editor"),
                         "Programs (*)|*||", nullptr, nullptr, nullptr, true) == 1) {
      // The choice goes into the field, not into Globals: ImageEditingApp changes when the
      // exchange saves the page.
      SetDlgItemText(GetSafeHwnd(), kEditImageEditor, path.c_str());
      SetModified(true);
    }
    return true;
  }
  return COptionsPage::OnCommand(id, code, control);
}

void CPPDefEdit::ApplyAfterSave() { ApplyEditFlagsToLayout(); }

void ApplyEditFlagsToLayout() {
  CLayoutEditor* editor = g_LayoutEditor;
  // With no layout editor there is nothing to push; the preferences stay in Globals.
  if (!editor) return;
  editor->SetLayoutFlags(kLayoutSnapToGuides, Globals.SnapToGuides != 0);
  editor->SetViewFlags(kViewAutoSquare, Globals.AutoSquare != 0);
}
