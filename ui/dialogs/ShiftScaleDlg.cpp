/*
 * Asks for a vertical shift and a capital height and hands both to the part editor, which changes
 * the characters. The two boxes are filled from the settings store, and the dialog procedure
 * reaches its object through the pointer kept in DWLP_USER. The dialog ends with IDOK only after
 * both numbers were read, the height was found to be nonzero and the editor was called.
 */
#include "ui/dialogs/ShiftScaleDlg.h"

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

constexpr const char* kTemplate = "SHIFTSCALE";
constexpr const char* kHelpTopic = "c/IDH_SHIFTSCALE";

}  // namespace

INT_PTR CShiftScaleDlg::DoModal() {
  // A dialog that could not be opened counts as cancelled, like any result other than IDOK.
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

INT_PTR CShiftScaleDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CShiftScaleDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      CurrentDialogWindow = dialog;
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      // Without a settings store the same defaults apply as for missing keys: shift 0 and height
      // 10. Accepted unchanged, they give a scale of 10 / 10 = 1 and no shift.
      const float shift =
          CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "yShift", "0") : 0.0f;
      const float height =
          CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "yCurStd", "10") : 10.0f;
      SetDlgItemNumber(dialog, kShiftScaleShift, shift, 3);
      SetDlgItemNumber(dialog, kShiftScaleHeight, height, 3);
      return TRUE;
    }
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK: {
          // Reading stops at the first box that holds no number. Returning TRUE without EndDialog
          // keeps the dialog open with the typed texts in place.
          double shift = 0, height = 0;
          if (!ReadDlgItemNumber(dialog, kShiftScaleShift, shift) ||
              !ReadDlgItemNumber(dialog, kShiftScaleHeight, height)) {
            AppMessageBox(TranslateText("Please enter a number."), nullptr,
                          MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
          }
          // The scale is 10 / height: a height of 0 has none.
          if (height == 0) {
            AppMessageBox(TranslateText("Enter a capital height other than 0."), nullptr,
                          MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
          }
          // The boxes yield doubles, and the editor takes floats.
          self->editor_.ShiftScaleCharacters(static_cast<float>(shift), static_cast<float>(height));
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
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
