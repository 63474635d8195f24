// CSideBarTabCtrl: the tab strip of a side bar. A tab dragged from it with
// the left button and released over another side bar (its strip or its
// pane) moves there: the strip sends the registered message "WM_DROP_TAB"
// (wParam: the dragged tab << 16 | this side bar's index; lParam: the drop
// point in the receiver's client coordinates, y << 16 | x) to the window
// under the mouse and on up its parents until a strip takes it; released
// over its own strip nothing changes. User-interface thread only.
#pragma once

#include <functional>

#include "platform/framework/TabCtrl.h"

class CSideBarTabCtrl : public CTabCtrl {
 public:
  // Registers "WM_DROP_TAB".
  CSideBarTabCtrl();
  static UINT DropTabMessage();

  // The index of the side bar in the frame's side-bar set.
  int GetSideBarId() const { return sideBarId_; }
  void SetSideBarId(int id) { sideBarId_ = id; }
  // The first tab whose rectangle holds the client point; -1.
  int TabAtPoint(int x, int y) const;
  // Called after every size change of the strip (its panes follow it).
  void SetSizeHandler(std::function<void()> handler) { onSize_ = std::move(handler); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int sideBarId_ = 0;
  bool dragging_ = false;
  std::function<void()> onSize_;
};
