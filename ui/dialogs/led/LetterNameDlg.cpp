#include "ui/dialogs/led/LetterNameDlg.h"

#include "core/dialogs/DialogHelpers.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CLetterNameDlg::CLetterNameDlg(HWND parent, int x, int y) : parent_(parent), x_(x), y_(y) {}

INT_PTR CLetterNameDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLetterNameTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CLetterNameDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  RECT r{};
  GetWindowRect(dialog, &r);
  MoveWindow(dialog, x_, y_, static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top),
             TRUE);
  SetDlgItemText(dialog, kLetterNameEdit, name.c_str());
  if (HWND edit = GetDlgItem(dialog, kLetterNameEdit)) SendMessage(edit, EM_SETSEL, 0, -1);
}

INT_PTR CLetterNameDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLetterNameDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLetterNameDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      // The name edit, the first control, takes the focus.
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        self->name = GetDlgItemString(dialog, kLetterNameEdit);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
