// CTabDevModDataDlg: the side bar's "Mod" page (template 30771), one
// multi-line text (2007) showing the runs and modules of the letter the
// freehand LED tool is changing (led/runs/RunsDump.h). SetText replaces the
// text. The text keeps the margin of its left edge on all four sides. One page for the program. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"

constexpr int kTabDevModDataDialogId = 30771;
constexpr int kTabDevModDataText = 2007;

class CTabDevModDataDlg : public CWnd {
 public:
  explicit CTabDevModDataDlg(HWND parent);
  ~CTabDevModDataDlg() override;

  void SetText(const std::string& text);
  // Only the tests call it; defined in tests/support/probes.
  std::string GetText() const;

  // The page of the program; null when there is none.
  static CTabDevModDataDlg* Get();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
