/*
 * Keeps the creation parameter in the dialog's user slot, where OK and Cancel read it to choose
 * how to close.
 */
#include "led/powersupplies/LEDPSListDlg.h"

#include "led/powersupplies/LEDPSList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

INT_PTR CLEDPSListDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // Whether it was made modeless (param 1).
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id != IDOK && id != IDCANCEL) return FALSE;
  // EndDialog serves modal dialogs only, whose caller receives id; a modeless one must be
  // destroyed.
  if (GetWindowLongPtr(dialog, DWLP_USER))
    ::DestroyWindow(dialog);
  else
    EndDialog(dialog, id);
  return TRUE;
}
