// The class library's list-box shape: a CWnd over the layer's standard
// list box, made as a child of any window (CreateControlWindow). Its
// selection changes reach the parent as WM_COMMAND LBN_SELCHANGE. User-
// interface thread only.
#pragma once

#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/framework/Wnd.h"

class CListBox : public CWnd {
 public:
  // Creates the list as a child of parent (LBS_OWNERDRAWFIXED: its rows are
  // drawn by DrawItem below). False when it cannot be made.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  int AddString(const char* text) const;
  void ResetContent() const;
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index) const;
  // The entry's text; empty for an index out of range.
  std::string GetText(int index) const;
  void SetItemHeight(int height) const;
  // Only the tests call it; defined in tests/support/probes.
  int GetItemHeight() const;
  // The value kept with an entry (0 for an index out of range).
  void SetItemData(int index, LONG_PTR data) const;
  LONG_PTR GetItemData(int index) const;
  void DeleteString(int index) const;
  // The first row shown, and scrolling so that a row is first.
  int GetTopIndex() const;
  void SetTopIndex(int index) const;
  // The row that holds the caret; -1 for none.
  int GetCaretIndex() const;
  // Selects or deselects a row (-1: every row) of a list of several
  // selected rows.
  void SetSel(int index, bool select) const;

 protected:
  // Owner-drawn lists draw and measure their rows here when their parent is
  // a CWnd; the bases do nothing (the measure keeps the default height).
  virtual void DrawItem(DRAWITEMSTRUCT* item) { (void)item; }
  virtual void MeasureItem(MEASUREITEMSTRUCT* item) { (void)item; }
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
