/*
 * Edits the small-vector limit and its automatic-count switch, which live in Globals and are
 * mirrored in the settings store. The boxes are loaded from Globals when the dialog opens; OK
 * checks the typed length and only then writes the switch and the limit together.
 */
#include "ui/dialogs/SmallVectorLimitDlg.h"

#include <cstdio>
#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogValues.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kTemplate = "SMALLVECTORLIMIT";
constexpr const char* kLimitKey = "Globals.SVCLowerLimit";
constexpr const char* kAutoCalcKey = "Globals.SVCAutoCalc";

}  // namespace

INT_PTR CSmallVectorLimitDlg::DoModal() {
  // Failure to open the dialog is folded into IDCANCEL, so callers see just two results.
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CSmallVectorLimitDlg::OnInitDialog(HWND dialog) {
  // A length in the display units, as the info bar shows it.
  SetDlgItemText(dialog, kSmallVectorLimitEdit, FormatLength(Globals.SVCLowerLimit, 0, -1));
  CheckDlgButton(dialog, kSmallVectorAutoCalc, Globals.SVCAutoCalc ? BST_CHECKED : BST_UNCHECKED);
}

bool CSmallVectorLimitDlg::OnOK(HWND dialog) {
  // Typed in the display units unless a unit is given.
  double limit = 0;
  // The check comes before any assignment, so a refused text leaves Globals and the store as they
  // were, even if the check box was changed.
  if (!GetDlgItemPositiveLength(dialog, kSmallVectorLimitEdit, limit)) {
    AppMessageBox(TranslateText("Enter a length greater than 0."), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const int autoCalc = IsDlgButtonChecked(dialog, kSmallVectorAutoCalc) == BST_CHECKED ? 1 : 0;
  // Globals takes effect at once, with or without a settings store. The store receives the limit
  // as the double that was read, while Globals keeps it rounded to a float.
  Globals.SVCLowerLimit = static_cast<float>(limit);
  Globals.SVCAutoCalc = autoCalc;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat(kLimitKey, limit);
    CurrentSettingsStore->SetInt(kAutoCalcKey, autoCalc);
  }
  return true;
}

INT_PTR CSmallVectorLimitDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSmallVectorLimitDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // The pointer is stored before the controls are filled, so that commands they send meanwhile
      // find the object.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      reinterpret_cast<CSmallVectorLimitDlg*>(lParam)->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // When OnOK refuses the text the message is still answered with TRUE, and the dialog
        // simply stays open.
        if (self->OnOK(dialog)) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
