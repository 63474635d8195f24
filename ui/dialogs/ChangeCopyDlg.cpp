/*
 * Shows a text in a dialog for editing and hands back the edited version. The caller chooses the
 * template, which needs the control kChangeCopyText, and sets the member text beforehand;
 * DialogProc copies it into the control at WM_INITDIALOG and back on OK. Cancel leaves the member
 * as it was, so the result of DoModal tells whether to use it.
 */
#include "ui/dialogs/ChangeCopyDlg.h"

#include <vector>

#include "core/help/ShowHelpTopic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

namespace {

constexpr const char* kHelpTopic = "c/IDH_CHANGECOPY";

}  // namespace

CChangeCopyDlg::CChangeCopyDlg(HWND parent, unsigned templateId)
    : parent_(parent), templateId_(templateId) {}

INT_PTR CChangeCopyDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(templateId_)), parent_, &DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CChangeCopyDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CChangeCopyDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CChangeCopyDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      SetDlgItemText(dialog, kChangeCopyText, self->text.c_str());
      return TRUE;
    case WM_COMMAND:
      // Commands can arrive before WM_INITDIALOG has stored the object; they are left to default
      // handling.
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK: {
          HWND edit = GetDlgItem(dialog, kChangeCopyText);
          const int length = edit ? GetWindowTextLength(edit) : 0;
          // Sized at four bytes per counted character plus a terminator, so an emptied field still
          // has a valid buffer and gives an empty text.
          std::vector<char> typed(static_cast<std::size_t>(length) * 4 + 1, '\0');
          GetDlgItemText(dialog, kChangeCopyText, typed.data(), static_cast<int>(typed.size()));
          // Read before EndDialog, while the control still exists.
          self->text = typed.data();
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kChangeCopyHelp:
          ShowHelpTopic(kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
