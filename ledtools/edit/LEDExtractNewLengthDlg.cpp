/*
 * Runs a modal box whose static procedure reaches its object through the dialog's user slot,
 * filled from the creation parameter. OK copies the typed text into the object before closing;
 * Cancel leaves it untouched.
 */
#include "ledtools/edit/LEDExtractNewLengthDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CLEDExtractNewLengthDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kExtractNewLengthDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CLEDExtractNewLengthDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG has stored the pointer.
  auto* self = reinterpret_cast<CLEDExtractNewLengthDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      SetDlgItemText(dialog, kExtractNewLengthEdit, "");
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // Holds at most 255 characters and the terminator; longer input is cut.
          char buffer[256] = {};
          GetDlgItemText(dialog, kExtractNewLengthEdit, buffer, sizeof buffer);
          if (self) self->text_ = buffer;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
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
