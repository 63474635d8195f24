#include "ui/dialogs/led/LoadDevModulesDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CLoadDevModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLoadDevModulesDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CLoadDevModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLoadDevModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLoadDevModulesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      SetDlgItemText(dialog, kLoadDevLogin, self->login.c_str());
      SetDlgItemText(dialog, kLoadDevPassword, self->password.c_str());
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        char buffer[256] = {};
        GetDlgItemText(dialog, kLoadDevLogin, buffer, sizeof buffer);
        self->login = buffer;
        GetDlgItemText(dialog, kLoadDevPassword, buffer, sizeof buffer);
        self->password = buffer;
        EndDialog(dialog, IDOK);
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

bool RunLoadDevModulesDlg(HWND owner, std::string& user, std::string& password) {
  CLoadDevModulesDlg dialog(owner);
  dialog.login = user;
  dialog.password = password;
  if (dialog.DoModal() != IDOK) return false;
  user = dialog.login;
  password = dialog.password;
  return true;
}
