/*
 * Asks for one string in a modal dialog and hands it back to the caller through name. DoModal
 * passes the object's address as the creation parameter. DialogProc keeps it in DWLP_USER from
 * WM_INITDIALOG on, which is how later messages find their object. The string goes into the edit
 * on opening and comes back only on IDOK.
 */
#include "ui/dialogs/EditLayerNameDlg.h"

#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CEditLayerNameDlg::CEditLayerNameDlg(HWND parent, int x, int y)
    : parent_(parent), x_(x), y_(y) {}

INT_PTR CEditLayerNameDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kEditLayerNameTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CEditLayerNameDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  RECT r{};
  GetWindowRect(dialog, &r);
  const int width = static_cast<int>(r.right - r.left);
  const int height = static_cast<int>(r.bottom - r.top);
  // x_ is a centre, not a left edge: with x_ 500 and a window 200 wide, the left edge lands at
  // 400.
  MoveWindow(dialog, x_ - width / 2, y_, width, height, TRUE);
  SetDlgItemText(dialog, kEditLayerNameEdit, name.c_str());
  if (HWND edit = GetDlgItem(dialog, kEditLayerNameEdit)) ::SetFocus(edit);
}

INT_PTR CEditLayerNameDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CEditLayerNameDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CEditLayerNameDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      // The edit keeps the focus it was given.
      return FALSE;
    case WM_COMMAND:
      // WM_COMMAND can arrive before WM_INITDIALOG has stored the pointer.
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        HWND edit = GetDlgItem(dialog, kEditLayerNameEdit);
        const int length = edit ? GetWindowTextLength(edit) : 0;
        // Four bytes for each unit of the reported length, plus the terminator: length 10 gives 41
        // bytes, length 0 still gives one.
        std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
        GetDlgItemText(dialog, kEditLayerNameEdit, text.data(), static_cast<int>(text.size()));
        self->name = text.data();
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // Cleared only while it still names this dialog, so a window registered since then keeps its
      // entry.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
