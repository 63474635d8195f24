// CSummaryPaneWindow: until the frame carries its side bar, the window that
// holds the LED summary pane (CLEDSummaryDlg) for the command "Summary"
// (25462, which activates the side bar's "Summary" tab once there is one):
// a tool window owned by the frame, titled "Summary", the pane filling its
// client area. Closing it hides it; the frame destroys it with itself.
// User-interface thread only.
#pragma once

#include <memory>

#include "platform/framework/Wnd.h"

class CLEDSummaryDlg;

// The command that activates the side bar's "Summary" tab.
constexpr UINT kCmdShowSummaryTab = 25462;

class CSummaryPaneWindow : public CWnd {
 public:
  // Makes the window (hidden) beside the owner's right edge, with its pane.
  explicit CSummaryPaneWindow(HWND owner);
  ~CSummaryPaneWindow() override;

  // Shows the window and refills the pane's list.
  void Show();
  CLEDSummaryDlg* GetPane() const { return pane_.get(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CLEDSummaryDlg> pane_;
};
