/*
 * Asks for the angle tolerance and snap distance used to square up characters. The dialog only
 * edits the two settings; Run starts the editor's work once the dialog has closed with OK. The
 * numbers are not passed to the editor as arguments.
 */
#include "ui/dialogs/SquareUpDlg.h"

#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/helpers/DialogAnchors.h"

namespace {

constexpr const char* kTemplate = "SQUAREUP";
constexpr const char* kHelpTopic = "c/IDH_SQUAREUP";

}  // namespace

INT_PTR CSquareUpDlg::DoModal() {
  // The dialog procedure needs nothing from the object, hence the parameter 0. Results other than
  // IDOK, a failed opening included, become IDCANCEL.
  return DoDialogParam(kTemplate, parent_, &DialogProc, 0) == IDOK ? IDOK : IDCANCEL;
}

void CSquareUpDlg::Run(CPartEditor& editor, HWND parent) {
  if (CSquareUpDlg(parent).DoModal() == IDOK) editor.SquareUpCharacters();
}

INT_PTR CSquareUpDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      CurrentDialogWindow = dialog;
      // Without a settings store the built-in values 1 and 0.06 match the defaults used for
      // missing keys.
      const float angle =
          CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "MaxAngle", "1") : 1.0f;
      const float snap =
          CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "YSnap", ".06") : 0.06f;
      SetDlgItemNumber(dialog, kSquareUpAngle, angle, 3);
      SetDlgItemNumber(dialog, kSquareUpSnap, snap, 3);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          double angle = 0, snap = 0;
          // Both boxes must hold numbers before either value is stored, so a bad second box does
          // not leave a half-updated pair.
          if (!ReadDlgItemNumber(dialog, kSquareUpAngle, angle) ||
              !ReadDlgItemNumber(dialog, kSquareUpSnap, snap)) {
            AppMessageBox(TranslateText("Please enter a number."), nullptr,
                          MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
          }
          // Without a store OK still ends with IDOK, and Run still calls the editor.
          if (CurrentSettingsStore) {
            CurrentSettingsStore->SetFloat("MaxAngle", angle);
            CurrentSettingsStore->SetFloat("YSnap", snap);
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case 600:
          TraceMsg("Help: %s", kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Cleared only if this dialog is still the registered one.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
