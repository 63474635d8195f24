#include "core/MessagePump.h"

#include "platform/windows/MessageQueue.h"

namespace {

// Takes the next matching message; false when none waits. The quit message
// goes back into the queue and counts as none.
bool Take(MSG* msg, HWND window, UINT last) {
  if (!PeekMessage(msg, window, 0, last, PM_REMOVE)) return false;
  if (msg->message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg->wParam));
    return false;
  }
  return true;
}

}  // namespace

void PumpMessages(HWND window, int count) {
  MSG msg;
  for (int i = 1; i < count && Take(&msg, window, WM_USER); ++i) DispatchMessage(&msg);
}

void FlushMessageQueue(int count) {
  MSG msg;
  for (int i = 1; i < count && Take(&msg, nullptr, 0); ++i) {
  }
}

int PumpOneMessage(int count) {
  MSG msg;
  if (count <= 0 || !Take(&msg, nullptr, 0)) return 0;
  DispatchMessage(&msg);
  return 1;
}
