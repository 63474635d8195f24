// The class library's floating frame: a small tool window owned by the main
// frame whose client is one floating dock bar (AFX_IDW_DOCKBAR_FLOAT). It is
// as big as its bars, shows while one of them is visible, and closing it
// hides its bars. User-interface thread only.
#pragma once

#include "platform/framework/DockBar.h"
#include "platform/framework/Wnd.h"

class CFrameWnd;

class CMiniDockFrameWnd : public CWnd {
 public:
  CMiniDockFrameWnd() = default;
  ~CMiniDockFrameWnd() override;

  // The window (hidden) at the screen point, owned by the frame, with its
  // dock bar; style holds the alignment of the bars it takes.
  bool Create(CFrameWnd* frame, POINT at, DWORD style);
  CDockBar* GetDockBar() { return &dockBar_; }
  // Lays the bars out, sizes the window to them, and shows it while one of
  // them is visible (hides it otherwise).
  void RecalcLayout();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CFrameWnd* frame_ = nullptr;
  CDockBar dockBar_;
};

// The class of floating frames' windows.
constexpr const char* kMiniFrameTitle = "";
