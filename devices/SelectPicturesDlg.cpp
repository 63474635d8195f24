#include "devices/SelectPicturesDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CSelectPicturesDlg::CSelectPicturesDlg(HWND parent, const std::vector<std::string>& pictures)
    : parent_(parent), pictures_(pictures) {}

INT_PTR CSelectPicturesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSelectPicturesTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CSelectPicturesDlg::ReadChosen(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSelectPicturesList);
  const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return false;
  std::vector<int> rows(static_cast<std::size_t>(count));
  const LRESULT got = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                  reinterpret_cast<LPARAM>(rows.data()));
  if (got <= 0) return false;
  rows.resize(static_cast<std::size_t>(got));
  std::vector<std::string> chosen;
  for (int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < pictures_.size())
      chosen.push_back(pictures_[static_cast<std::size_t>(row)]);
  if (chosen.empty()) return false;
  chosenAll = std::move(chosen);
  return true;
}

INT_PTR CSelectPicturesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSelectPicturesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      self = reinterpret_cast<CSelectPicturesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      HWND list = GetDlgItem(dialog, kSelectPicturesList);
      for (const std::string& picture : self->pictures_)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture.c_str()));
      if (!self->pictures_.empty()) {
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SendMessage(list, LB_SETSEL, TRUE, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // Nothing chosen: the dialog stays, as a list box's OK does.
        if (self->ReadChosen(dialog)) EndDialog(dialog, IDOK);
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
