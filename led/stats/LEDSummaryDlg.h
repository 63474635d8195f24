// CLEDSummaryDlg: the LED summary pane (dialog template 30743), a list box
// (control 1712) in "Courier New" 14 that shows the lines of the program's
// LED summary, made as a child of the side bar's tab window. It keeps the
// list's margin equal on all four sides when resized, and Enter and Escape
// leave it open. While it exists it is the program's summary window, which
// RefreshLEDStatistics refills (led/stats/StatsUpdate.h). The object is
// owned by whoever made it; destroying the parent window destroys the
// pane's window, and the object then stays without one. User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

constexpr int kLEDSummaryDialogId = 30743;
constexpr int kLEDSummaryListId = 1712;

class CLEDSummaryDlg : public CWnd {
 public:
  // Builds the pane as a modeless child of the parent, with an empty list.
  explicit CLEDSummaryDlg(HWND parent);
  ~CLEDSummaryDlg() override;
  CLEDSummaryDlg(const CLEDSummaryDlg&) = delete;
  CLEDSummaryDlg& operator=(const CLEDSummaryDlg&) = delete;

  // Rebuilds the summary and refills the list: the single entry "LED
  // Summary Table" when it has no line, else every line in order. 0, with
  // nothing done, while the layout is rendered for output; else the number
  // of entries.
  int FillSummaryList();

  HWND GetListBox() const { return list_; }
  // The list's entries, in order.
  // Only the tests call it; defined in tests/support/probes.
  std::vector<std::string> GetEntries() const;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnSize(int cx, int cy);

  HWND dialog_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
};
