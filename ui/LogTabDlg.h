// CLogTabDlg: the "Log" tab of the side bar, one read-only text area (child
// id 2007) that fills the tab with an even margin. While it exists it is
// the log tab that LogTabPrintf, LogTabDebugPrintf and ClearLogTab write
// to (core/logs/LogTab.h); its destruction unregisters it.
//
// The text area holds at most 300000 characters; once it holds more than
// 30000 the next text replaces everything, so the tab restarts with the
// latest output. User-interface thread only (other threads reach it
// through LogTabDebugPrintf's queue).
#pragma once

#include <string>

#include "platform/framework/Wnd.h"

constexpr int kLogTabEditId = 2007;
constexpr int kLogTabTextCapacity = 300000;
constexpr int kLogTabRestartLength = 30000;

class CLogTabDlg : public CWnd {
 public:
  // Creates the tab as a child of the side bar and registers it.
  explicit CLogTabDlg(HWND sideBar);
  ~CLogTabDlg() override;

  // Appends the text, or replaces everything once the text area holds
  // more than 30000 characters; the area is repainted at once.
  void LogTabAppend(const std::string& text);
  void Clear();
  HWND GetEditWindow() const { return edit_; }
  // Only the tests call it; defined in tests/support/probes.
  std::string GetText() const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Moves the text area to fill the tab, keeping on every side its
  // present distance from the tab's left edge.
  void LayoutEdit();

  HWND edit_ = nullptr;
  HWND window_ = nullptr;
};
