/*
 * Passes the activation message to the parent frame, stores the modeless window's handle, and
 * leaves other messages to CView.
 */
#include "editor/LayoutView.h"

#include "app/KV_MFC_App.h"
#include "app/startup/AppFlags.h"
#include "platform/windows/Window.h"

LRESULT CLayoutView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The zero test keeps WM_NULL from matching if ActivateMessage() returns 0.
  if (msg != 0 && msg == CKV_MFC_App::ActivateMessage()) {
    // The frame makes itself the active window.
    if (HWND frame = ::GetParent(GetSafeHwnd())) return ::SendMessage(frame, msg, wParam, lParam);
    return 0;
  }
  if (msg == kMsgSetModelessWindow) {
    ModelessWindow = reinterpret_cast<HWND>(wParam);
    return 0;
  }
  return CView::WindowProc(msg, wParam, lParam);
}
