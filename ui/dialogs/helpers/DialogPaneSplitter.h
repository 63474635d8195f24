// CDialogPaneSplitter: the bar between two panes of a dialog that the user
// drags sideways. While the left button is down an inverted tracker six
// pixels wide follows the mouse over the parent; on release the left pane
// ends three pixels before the point, the right pane begins three pixels
// after it (keeping its right edge) and the splitter sits between them. A
// release beyond a pane's far edge leaves that pane one pixel wide.
//
// The dialog owns the object and the panes; the splitter takes over a
// control of the dialog (SubclassWindow) or is made as a child window. It
// holds the parent's device context only between button down and up.
// User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CDialogPaneSplitter : public CWnd {
 public:
  CDialogPaneSplitter() = default;
  ~CDialogPaneSplitter() override;

  void SetPanes(HWND left, HWND right) {
    left_ = left;
    right_ = right;
  }
  HWND GetLeftPane() const { return left_; }
  HWND GetRightPane() const { return right_; }
  bool IsDragging() const { return dragging_; }

  // Ends a drag at x of the parent's client area: the panes and the
  // splitter are placed as on a release there.
  void PlaceAt(int x);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The point of the splitter's client area in the parent's.
  int ParentX(LPARAM lParam) const;
  void DrawTracker(int x) const;
  void EndDrag();

  HWND left_ = nullptr;
  HWND right_ = nullptr;
  bool dragging_ = false;
  HDC dragDc_ = nullptr;
  int savedMode_ = 0;
  int lastX_ = 0;
};
