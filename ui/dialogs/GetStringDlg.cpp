#include "ui/dialogs/GetStringDlg.h"

#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CGetStringDlg::CGetStringDlg(HWND parent, const char* caption_, const char* prompt_,
                             unsigned templateId)
    : caption(caption_ ? caption_ : ""),
      prompt(prompt_ ? prompt_ : ""),
      parent_(parent),
      templateId_(templateId) {}

INT_PTR CGetStringDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(templateId_)), parent_, &DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void CGetStringDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  if (!caption.empty()) SetWindowText(dialog, caption.c_str());
  SetDlgItemText(dialog, kGetStringPrompt, prompt.c_str());
  HWND edit = GetDlgItem(dialog, editId);
  if (masked) SendMessage(edit, EM_SETPASSWORDCHAR, '*', 0);
  if (width != 0 && edit) {
    // The field keeps its place and height.
    RECT rect{};
    GetWindowRect(edit, &rect);
    POINT topLeft{rect.left, rect.top};
    ScreenToClient(dialog, &topLeft);
    MoveWindow(edit, topLeft.x, topLeft.y, width, rect.bottom - rect.top, TRUE);
  }
  SetDlgItemText(dialog, editId, value.c_str());
  if (selectAll && edit) SendMessage(edit, EM_SETSEL, 0, -1);
  if (placed) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, static_cast<int>(at.x), static_cast<int>(at.y),
               static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), TRUE);
  }
}

INT_PTR CGetStringDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CGetStringDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CGetStringDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        HWND edit = GetDlgItem(dialog, self->editId);
        int length = edit ? GetWindowTextLength(edit) : 0;
        std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
        GetDlgItemText(dialog, self->editId, text.data(), static_cast<int>(text.size()));
        self->value = text.data();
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
