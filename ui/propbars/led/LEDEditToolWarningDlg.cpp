/*
 * Runs the module edit warning as a modal dialog from its resource template; the dialog procedure
 * ends it on OK or Cancel, and the id of that button is what DoModal returns.
 */
#include "ui/propbars/led/LEDEditToolWarningDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CLEDEditToolWarningDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDEditToolWarningDialogId)), parent_,
                         &DialogProc, 0);
}

INT_PTR CLEDEditToolWarningDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
