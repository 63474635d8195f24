// The class library's dock bar: the strip along one side of a frame (or
// the inside of a floating frame) that holds docked control bars in rows.
// A horizontal dock bar (top, bottom, floating) lays each row out from the
// left, every bar at or right of the position it wants, and is as high as
// its rows; a vertical one (left, right) lays columns out from the top, the
// bars of a column sharing its height. Hidden bars keep their place and
// take no room. The dock bar does not own its bars. User-interface thread
// only.
#pragma once

#include <vector>

#include "platform/framework/ControlBar.h"

class CDockBar : public CControlBar {
 public:
  CDockBar() = default;
  // Lets go of its bars (they stay, docked nowhere).
  ~CDockBar() override;

  // The dock bar window, a visible child of parent with its id.
  bool Create(HWND parent, UINT id);
  bool IsDockBar() const override { return true; }
  bool IsFloatingDockBar() const;
  bool IsHorzDock() const;

  // Docks the bar: with a rectangle (screen coordinates) in the row that
  // holds its top (left) edge, or a new row where it falls, at its left
  // (top) edge; without one in a new last row. The bar leaves the dock bar
  // it was in and becomes a child of this one.
  void DockControlBar(CControlBar* bar, const RECT* rect = nullptr);
  // Puts the bar at the end of the row (a new last row for -1).
  void InsertBar(CControlBar* bar, int row);
  // Takes the bar out; a row left empty goes. False when it was not here.
  bool RemoveControlBar(CControlBar* bar);
  bool HasBar(const CControlBar* bar) const;
  // The row of the bar, -1 when it is not here.
  int GetRowCount() const;
  int GetVisibleBarCount() const;
  // The bars in order, null ending each row.
  const std::vector<CControlBar*>& GetBarsAndRows() const { return bars_; }

  // Lays the bars out along the length (its width when horizontal, its
  // height when vertical) and answers the dock bar's size.
  SIZE LayoutBars(int length);

  void GetBarInfo(CControlBarInfo* info) const override;
  // Takes the listed bars (of the frame) in the listed rows; bars it held
  // that the list leaves out stay, in a last row.
  void SetBarInfo(const CControlBarInfo* info, CFrameWnd* frame) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Tidy();
  std::vector<CControlBar*> bars_;
};
