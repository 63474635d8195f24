/*
 * Shows a modal dialog over the export settings and ties its window to the object through the
 * dialog's user data. Opening copies the settings into the controls. The polyline mode lives in
 * mode_, and each click on a mode button updates it and repaints what depends on it; the other
 * choices stay in the controls until OK reads them back. Cancel leaves the settings alone, though
 * Mode still answers the last button clicked.
 */
#include "exchange/dxf/DXFOptions.h"

#include <cstdlib>

#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kTemplate = "DXFOPTIONS";

// An id other than the lines-only or exploded button gives 1, so the caller passes mode buttons
// only.
int ModeOfButton(int id) { return id == kDXFLinesOnly ? 2 : id == kDXFExploded ? 0 : 1; }

}  // namespace

INT_PTR CDXFOptions::DoModal(HWND owner) {
  return DoDialogParam(kTemplate, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDXFOptions::UpdateDXFExportOptions(HWND dialog) const {
  // All three buttons are set from mode_, so exactly one is checked as long as mode_ stays within
  // 0 to 2.
  CheckDlgButton(dialog, kDXFLinesOnly, mode_ == 2 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDXFLinesAndArcs, mode_ == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDXFExploded, mode_ == 0 ? BST_CHECKED : BST_UNCHECKED);
  for (int id : {kDXFArcResolution, kDXFArcResolutionLabel, kDXFArcResolutionUnit})
    EnableWindow(GetDlgItem(dialog, id), mode_ == 2);
}

void CDXFOptions::OnInitDialog(HWND dialog) {
  CenterWindowOnParent(dialog);
  // These values stand when there is no settings store.
  std::int32_t header = 1, mode = 1, units = 4, cleanup = 0;
  float resolution = 3;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->GetInt(&header, "dxf.fIncludeHeader", "1");
    CurrentSettingsStore->GetInt(&mode, "dxf.fPolylines", "1");
    CurrentSettingsStore->GetInt(&units, "dxf.fDXFUnitsMM", "4");
    CurrentSettingsStore->GetInt(&cleanup, "s_bCleanupVectors", "0");
    CurrentSettingsStore->GetFloat(&resolution, "dxf.nPolylineArcRes", "3");
  }
  // A stored 4 means "follow the display units"; OK stores only 0 or 1, so a confirmed choice no
  // longer follows them.
  if (units == 4) units = GetDisplayUnits();
  // A stored mode such as 7 would leave all three buttons unchecked, so it becomes 1.
  mode_ = mode >= 0 && mode <= 2 ? mode : 1;
  CheckDlgButton(dialog, kDXFIncludeHeader, header ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDXFCleanup, cleanup ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDXFMillimetres, units != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDXFInches, units != 0 ? BST_UNCHECKED : BST_CHECKED);
  char text[kNumberTextSize];
  FormatFixed(text, resolution, 0, 1, true, false);
  SetDlgItemText(dialog, kDXFArcResolution, text);
  // Needs mode_ from above, as it decides the checked button and whether the resolution is
  // enabled.
  UpdateDXFExportOptions(dialog);
}

void CDXFOptions::OnOK(HWND dialog) const {
  if (!CurrentSettingsStore) return;
  char text[40] = {};
  GetDlgItemText(dialog, kDXFArcResolution, text, sizeof text);
  // In the C locale strtod stops at a comma: "2,5" would be read as 2 instead of 2.5.
  for (char& c : text)
    if (c == ',') c = '.';
  // Text without a leading number gives 0, and a NaN fails both comparisons below, so either ends
  // up as 3.
  double resolution = std::strtod(text, nullptr);
  // A resolution that cuts an arc into no chords or millions of them keeps
  // the default.
  if (!(resolution >= 0.01 && resolution <= 90)) resolution = 3;
  CurrentSettingsStore->SetInt("dxf.fIncludeHeader",
                               IsDlgButtonChecked(dialog, kDXFIncludeHeader) == BST_CHECKED);
  CurrentSettingsStore->SetInt("dxf.fPolylines", mode_);
  CurrentSettingsStore->SetFloat("dxf.nPolylineArcRes", resolution);
  CurrentSettingsStore->SetInt("dxf.fDXFUnitsMM",
                               IsDlgButtonChecked(dialog, kDXFMillimetres) == BST_CHECKED ? 1 : 0);
  CurrentSettingsStore->SetInt("s_bCleanupVectors",
                               IsDlgButtonChecked(dialog, kDXFCleanup) == BST_CHECKED);
}

INT_PTR CDXFOptions::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // Stored before the controls are filled, because setting their text can already send
    // WM_COMMAND here.
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CDXFOptions*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CDXFOptions*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object yet and go to the default handling.
  if (!self || msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  switch (id) {
    case kDXFLinesOnly:
    case kDXFLinesAndArcs:
    case kDXFExploded:
      self->mode_ = ModeOfButton(id);
      self->UpdateDXFExportOptions(dialog);
      return TRUE;
    case kDXFInches:
    case kDXFMillimetres:
      // Both buttons are set by hand to keep exactly one checked; the choice is kept nowhere else
      // until OK.
      CheckDlgButton(dialog, kDXFInches, id == kDXFInches ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kDXFMillimetres, id == kDXFMillimetres ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case kDXFHelp:
      ShowHelpTopic("c/IDH_DXFEXPORTOPTIONS");
      return TRUE;
    case IDOK:
      self->OnOK(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
