#include "devices/SelectSourceDlg.h"

#include "platform/dialogs/Dialog.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

CSelectSourceDlg::CSelectSourceDlg(HWND parent, const std::vector<std::string>& sources,
                                   const std::string& current)
    : chosen(current), parent_(parent), sources_(sources) {}

INT_PTR CSelectSourceDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSelectSourceTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CSelectSourceDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSelectSourceDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      self = reinterpret_cast<CSelectSourceDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      if (!self->caption.empty()) SetWindowText(dialog, self->caption.c_str());
      HWND list = GetDlgItem(dialog, kSelectSourceList);
      int selected = 0;
      for (std::size_t i = 0; i < self->sources_.size(); ++i) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(self->sources_[i].c_str()));
        if (self->sources_[i] == self->chosen) selected = static_cast<int>(i);
      }
      if (!self->sources_.empty()) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        const LRESULT index =
            SendMessage(GetDlgItem(dialog, kSelectSourceList), LB_GETCURSEL, 0, 0);
        if (index < 0 || static_cast<std::size_t>(index) >= self->sources_.size()) return TRUE;
        self->chosen = self->sources_[static_cast<std::size_t>(index)];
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
