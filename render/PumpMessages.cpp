/*
 * Drains the thread's message queue during long work and turns Escape or the dialog's cancel into
 * false or an exception.
 */
#include "render/PumpMessages.h"

#include "core/AppMessageBox.h"
#include "core/dialogs/ProcessDialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/UserCancel.h"

namespace {

bool Cancel(bool throwOnCancel) {
  if (!throwOnCancel) return false;
  AppMessageBeep(0);
  throw UserCancel{};
}

}  // namespace

bool PumpMessagesCheckCancel(bool useCancelFlag, bool throwOnCancel) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Escape is caught before dispatch, so no window receives it, and messages behind it stay
    // queued.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return Cancel(throwOnCancel);
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (useCancelFlag && ProcessDialogIsCancelled()) return Cancel(throwOnCancel);
  return true;
}
