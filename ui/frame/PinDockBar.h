// CPinDockBar: the sizing docking bar with a caption that holds, besides the
// hide button, a pin. Clicking the pin of a docked bar posts
// kMsgFrameAutoHideBar (lParam: the bar) to its frame, which hands the bar
// to the auto-hide bar of the side it is docked on (Pin) and hides it; the
// auto-hide bar's popup gives it back (Unpin). The side bar derives from it.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/SizingControlBarCF.h"

class CAutoHideBar;
class CFrameWnd;

class CPinDockBar : public CSizingControlBarCF {
 public:
  const CSCBButton& GetPinButton() const { return pin_; }

  // The borders off the window rectangle, then (with a gripper) the
  // gripper band; the hide button and, on a docked bar, the pin take the
  // two ends of the band.
  void CalcClientArea(RECT* rect, UINT dockBarId) override;
  // A sizing edge or the hide button as the kit answers; in the client,
  // the pin's square answers HTOBJECT.
  LRESULT OnNcHitTest(POINT screen) override;
  // A release on the pin of a docked bar posts kMsgFrameAutoHideBar to the
  // frame; the kit's own handling follows.
  void OnNcLButtonUp(LRESULT hit, POINT screen) override;
  // The kit's update, then the pin's hover and press state follow the
  // cursor and the left button.
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

  // Moves the bar's content into the auto-hide bar / takes it back.
  virtual void Pin(CAutoHideBar* autoHide) = 0;
  virtual void Unpin(CAutoHideBar* autoHide) = 0;

  // The name under which the bar keeps whether it is pinned, between runs:
  // the setting "<name>-pinned" of section "Settings" (none without a
  // name).
  void SetBarName(const std::string& name) { name_ = name; }
  // Whether the bar was pinned when its state was last stored.
  bool WasPinned() const;
  void StorePinned(bool pinned) const;

 protected:
  void PaintCaption(HDC dc, const RECT& client) override;
  RECT GetCaptionBand(const RECT& client) const override;

  CSCBButton pin_;

 private:
  std::string name_;
};
