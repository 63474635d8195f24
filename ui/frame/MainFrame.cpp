#include "ui/frame/MainFrame.h"

#include "app/KV_MFC_App.h"
#include "app/startup/AppFlags.h"
#include "app/startup/CommandLine.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

CMainFrame::~CMainFrame() {
  if (MainAppWindow && MainAppWindow == GetSafeHwnd()) MainAppWindow = nullptr;
}

bool CMainFrame::RunCreationSteps() {
  if (CKV_MFC_App* app = TheApp()) app->Init2();
  ProcessCommandLine();
  return true;
}

void CMainFrame::ShowBar(HWND bar, bool show, bool delay) {
  if (!bar) return;
  ::ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
  if (!delay) RecalcLayout(true);
}

void CMainFrame::OnFirstIdle(bool fileNamed) {
  if (firstIdleRan_) return;
  firstIdleRan_ = true;
  if (fileNamed) return;
  if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
    ::PostMessage(view->GetSafeHwnd(), WM_COMMAND, kWelcomeCommand, 0);
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != 0 && msg == CKV_MFC_App::ActivateMessage()) {
    SetActiveWindow(GetSafeHwnd());
    return 0;
  }
  switch (msg) {
    case kMsgSetModelessWindow:
      ModelessWindow = reinterpret_cast<HWND>(wParam);
      return 0;
    case WM_CLOSE:
      closing_ = true;
      break;
    case WM_DESTROY:
      if (MainAppWindow == GetSafeHwnd()) MainAppWindow = nullptr;
      PostQuitMessage(0);
      break;
    default:
      break;
  }
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}
