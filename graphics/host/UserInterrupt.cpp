/*
 * Polls the thread's queue for one keyboard message without waiting, so long work can notice a key
 * press.
 */
#include "graphics/host/UserInterrupt.h"

#include "core/logs/Trace.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"

bool CheckUserInterrupt(UINT key, UINT peekFlags, UINT message, bool dispatch) {
  MSG msg{};
  // Without dispatch, and unless peekFlags asks for removal, the message stays queued and the next
  // call sees it again.
  const UINT flags = peekFlags | PM_NOYIELD | (dispatch ? PM_REMOVE : 0);
  if (!PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYLAST, flags)) return false;
  if (key == 0) return true;
  if (message != 0) {
    if (msg.message == message && msg.wParam == key) {
      TraceMsg("Interrupted! w/msg %d", static_cast<int>(message));
      return true;
    }
  } else if (msg.wParam == key) {
    TraceMsg("Interrupted!");
    return true;
  }
  if (dispatch) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return false;
}
