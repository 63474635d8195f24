// The anchor-point picker: a small square of nine cells (three rows of
// three) standing for the anchor points of a graphic's frame. A click on a
// cell shows it as the chosen one and tells the owner the anchor index;
// the owner shows a graphic's anchor with SetAnchor. Indexes are those of
// CBaseGraphic::GetAnchorIndex: 0 lower left, 1 middle left, 2 upper left,
// 3 upper middle, 4 upper right, 5 middle right, 6 lower right, 7 lower
// middle, 8 centre; -1 shows no cell chosen. User-interface thread only.
#pragma once

#include <functional>

#include "platform/framework/Wnd.h"

class CAnchorCtrl : public CWnd {
 public:
  // Called with the anchor index of the cell clicked.
  using Chosen = std::function<int(int index)>;

  // A visible child window of the parent with the window text "Anchor".
  bool CreateCtrl(const RECT& rect, HWND parent, UINT id);
  void SetOwnerCallback(Chosen chosen) { chosen_ = std::move(chosen); }
  // Shows the index as chosen (repaints when it changed).
  void SetAnchor(int index);
  int GetAnchor() const { return anchor_; }

  // The anchor index of the cell at column (0 left .. 2 right) and row
  // (0 top .. 2 bottom).
  static int IndexOfCell(int column, int row);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // The cell under a client point; false outside the cells.
  bool CellAt(int x, int y, int& column, int& row) const;

  Chosen chosen_;
  int anchor_ = -1;
};
