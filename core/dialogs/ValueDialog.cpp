#include "core/dialogs/ValueDialog.h"

#include <cstring>

#include "services/resources/ResourceDialogs.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/Units.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"

namespace {

constexpr int kPromptId = 215;
constexpr int kNoteId = 600;
constexpr int kValueId = 1007;

ValueDialogData* DataOf(HWND dialog) {
  return reinterpret_cast<ValueDialogData*>(GetWindowLongPtr(dialog, DWLP_USER));
}

}  // namespace

int AskValueNumber(const char* title, const char* prompt, const char* note, float* value) {
  if (!value) return 0;
  ValueDialogData data{title, prompt, note, {}};
  std::strncpy(data.text, FormatUnitsRing(*value, true), sizeof data.text - 1);
  int answer =
      DoDialogParam("SETTING", GetActiveWindow(), ValueDlgProc, reinterpret_cast<LPARAM>(&data));
  if (answer != IDOK) return 0;
  *value = static_cast<float>(ParseNumberText(data.text));
  return 1;
}

INT_PTR ValueDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* data = reinterpret_cast<ValueDialogData*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      if (data) {
        SetDlgItemText(dialog, kPromptId, data->prompt ? data->prompt : "");
        SetDlgItemText(dialog, kNoteId, data->note ? data->note : "");
        // A long note wraps onto as many lines as it needs: the dialog
        // grows to show all of it.
        FitDlgItemTextHeight(dialog, kNoteId);
        SetWindowText(dialog, data->title ? data->title : "");
        SetDlgItemText(dialog, kValueId, data->text);
      }
      CenterWindowOnParent(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (ValueDialogData* data = DataOf(dialog))
            GetDlgItemText(dialog, kValueId, data->text, sizeof data->text);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
