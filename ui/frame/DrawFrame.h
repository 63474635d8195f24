// CDrawFrame: the popup in which a pane pinned to an auto-hide bar slides
// out. Sent kMsgPopupSlideOut it opens beside the bar, at most 160 pixels
// deep, and grows on timer 1 (every 100 ms, by at most 160) to its target
// size; a resize by the user (only the edge away from the bar can be
// dragged) becomes the next target. It hides when it loses the activation.
// Its caption, a gradient band with the pane's title, holds a button that
// docks the pane back (the auto-hide bar is asked, kMsgAutoHideDockBack).
// The pane is its first child and fills the area under the caption.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/SCBButton.h"
#include "platform/framework/Wnd.h"

class CAutoHideBar;

constexpr UINT kMsgPopupSlideOut = 1025;
constexpr UINT kMsgPopupHide = 1026;
constexpr UINT kMsgPopupDockBack = 1027;
constexpr UINT_PTR kPopupGrowTimer = 1;

class CDrawFrame : public CWnd {
 public:
  static constexpr int kCaptionHeight = 12;
  // The thickness of the popup's sizing frame on each side.
  static constexpr int kFrame = 4;

  // The popup window (WS_POPUP | WS_BORDER | WS_THICKFRAME) owned by the
  // auto-hide bar, with the caption; false when it cannot be made.
  bool Create(CAutoHideBar* owner, const char* caption, const RECT& rect);

  int GetTargetSize() const { return target_; }
  void SetTargetSize(int size) { target_ = size; }
  bool IsAnimating() const { return animating_; }
  const std::string& GetCaption() const { return caption_; }
  CAutoHideBar* GetOwnerBar() const { return ownerBar_; }
  const CSCBButton& GetCaptionButton() const { return button_; }
  // The area under the caption, inside the frame (window coordinates).
  RECT GetPaneRect() const;
  // HTOBJECT over the caption button, the free edge's code on it, else
  // HTNOWHERE or HTCLIENT (window coordinates).
  LRESULT HitTest(POINT p) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void SlideOut();
  void Grow();
  void OnSize();
  void Paint();
  // The size along the direction the popup grows in.
  int DepthOf(const RECT& r) const;
  int Side() const;

  int target_ = 200;
  CAutoHideBar* ownerBar_ = nullptr;
  std::string caption_;
  CSCBButton button_;
  bool animating_ = false;
  // The user's drag of the free edge.
  bool sizing_ = false;
  POINT sizeStart_{0, 0};
  RECT sizeRect_{0, 0, 0, 0};
};
