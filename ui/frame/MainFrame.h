// CMainFrame, the program's main window: the frame of the layout template.
// What stands so far is what the start-up calls: its creation steps, the
// bars it shows and hides, the answer to "KV_ACTIVATE", the first-idle step
// and the end of the program when its window closes. The bars, menus and
// the rest of the frame come with their own parts.
//
// Ownership: the application object owns the frame object; the frame owns
// its view (platform/framework/FrameWnd.h). User-interface thread only.
#pragma once

#include "platform/framework/FrameWnd.h"

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame() = default;
  ~CMainFrame() override;

  // The creation steps the start-up runs once the frame and its view
  // exist: the application's Init2, then the command line
  // (ProcessCommandLine). True.
  bool RunCreationSteps();

  // Shows or hides a bar of the frame; with delay, the frame's layout is
  // left for later, else it is laid out at once. Nothing for a null bar.
  void ShowBar(HWND bar, bool show, bool delay);
  // The side bar; null while the frame has none.
  HWND GetSideBar() const { return sideBar_; }

  // The first idle pass: when the command line named no file, the layout
  // editor is sent the welcome-page command. Runs once.
  void OnFirstIdle(bool fileNamed);
  bool FirstIdleRan() const { return firstIdleRan_; }

  // True from WM_CLOSE until the window is gone.
  bool IsClosing() const { return closing_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND sideBar_ = nullptr;
  bool firstIdleRan_ = false;
  bool closing_ = false;
};
