// CSizingControlBarG: a sizing control bar with a gripper: a band along the
// bottom of a bar docked on the left or right (along the left of one docked
// on the top or bottom) that holds the hide button at its far end. Clicking
// the hide button hides the bar. A bar has the gripper when it is docked and
// its bar style has CBRS_GRIPPER; a floating bar shows its frame's caption
// instead. User-interface thread only.
#pragma once

#include "platform/framework/SizingControlBar.h"

class CSizingControlBarG : public CSizingControlBar {
 public:
  bool HasGripper() const;
  int GetGripperWidth() const { return gripper_; }
  const CSCBButton& GetHideButton() const { return hide_; }

  // The base's borders, then the gripper band off the left (horizontal bar)
  // or the bottom (vertical bar); the hide button goes to the band's far end.
  void CalcClientArea(RECT* rect, UINT dockBarId) override;
  // The hide button answers HTCLOSE; the rest as the base answers.
  LRESULT OnNcHitTest(POINT screen) override;
  void OnNcLButtonDown(LRESULT hit, POINT screen) override;
  void OnNcLButtonUp(LRESULT hit, POINT screen) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Paints the band around the client rectangle (window coordinates): two
  // grip lines and the hide button.
  virtual void PaintCaption(HDC dc, const RECT& client);
  // True for a bar docked on the top or the bottom.
  static bool IsHorizontalDock(UINT dockBarId);

  int gripper_ = 14;
  CSCBButton hide_;
};
