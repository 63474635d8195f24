#include "ui/dialogs/led/LoadTitleBlockDlg.h"

#include "editor/LayoutEditor.h"
#include "layers/TitleBlock.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "services/AppFlags.h"

INT_PTR CLoadTitleBlockDlg::DoModal() {
  return DialogBoxParam(nullptr, "LOADTITLEBLOCK", parent_, &DialogProc,
                        reinterpret_cast<LPARAM>(this));
}

INT_PTR CLoadTitleBlockDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLoadTitleBlockDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLoadTitleBlockDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const UINT id = LOWORD(wParam);
      const bool doubleClick = id == kSupplierList && HIWORD(wParam) == LBN_DBLCLK;
      if (id == IDOK || doubleClick) {
        if (self->Choose()) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void CLoadTitleBlockDlg::OnInitDialog() {
  CurrentDialogWindow = window_;
  SendDlgItemMessage(window_, kSupplierList, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> codes;
  GetLEDModules().GetTitleBlockSuppliers(codes);
  for (const std::string& code : codes) {
    const std::string name = CLEDModules::GetSupplierDisplayName(code);
    SendDlgItemMessage(window_, kSupplierList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(name.c_str()));
  }
}

bool CLoadTitleBlockDlg::Choose() {
  const LRESULT row = SendDlgItemMessage(window_, kSupplierList, LB_GETCURSEL, 0, 0);
  if (row < 0) return false;
  char name[512] = {};
  SendDlgItemMessage(window_, kSupplierList, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(name));
  path = GetBrandTitleBlockFile(name);
  return true;
}

void RunLoadTitleBlockDlg(HWND owner) {
  CLoadTitleBlockDlg dialog(owner);
  if (dialog.DoModal() != IDOK || dialog.path.empty()) return;
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  if (HWND work = editor->GetWorkWindow()) UpdateWindow(work);
  editor->OpenFile(dialog.path.c_str(), 1);
}
