/*
 * Shows a modal question and returns the pressed button's code as the result of DoModal. The
 * object's address travels as the dialog parameter into DWLP_USER.
 */
#include "led/ChangeModuleDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CChangeModuleDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kChangeModuleDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CChangeModuleDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      // TRUE lets Windows set the focus to the first control.
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          EndDialog(dialog, kChangeModuleChange);
          return TRUE;
        case kChangeModuleClear:
          EndDialog(dialog, kChangeModuleClear);
          return TRUE;
        // Closing the window arrives here too, because the standard dialog handling turns WM_CLOSE
        // into IDCANCEL.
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
