// CHistoryDlg: the pane of the side bar's History tab, which holds only the
// undo history list (CHistoryListBox, child 1510) and keeps it filling the
// pane with an even margin. Enter and Escape do nothing: the pane never
// closes itself. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"
#include "ui/HistoryListBox.h"

constexpr int kHistoryListId = 1510;

class CHistoryDlg : public CWnd {
 public:
  // Creates the pane as a child of parent, with its list filled from the
  // current history.
  explicit CHistoryDlg(HWND parent);

  CHistoryListBox& GetList() { return list_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The list moved to (m, m) and sized to the client area less 2m each
  // way, m being the list's present distance from the pane's left edge.
  void LayoutList();

  CHistoryListBox list_;
};
