#include "platform/dialogs/DialogNavigation.h"

#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!dialog || !msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // Enter and Escape are the dialog's, whichever control has the focus:
  // its default handling turns them into OK and Cancel.
  if (msg->message == WM_KEYDOWN && (msg->wParam == static_cast<WPARAM>(VK_RETURN) ||
                                     msg->wParam == static_cast<WPARAM>(VK_ESCAPE))) {
    SendMessage(dialog, WM_KEYDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (TakeDialogHelpKey(dialog, *msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
