// A control bar the user can size: docked on a side it keeps its own width
// (on the top or bottom its own height) and stretches along the dock bar;
// its inner edge can be dragged to make it wider or narrower. With the
// style SCBS_SIZECHILD its first child window fills its client area.
//
// The bar keeps its own frame inside its window: its borders (SetBorders)
// and, in the gripper and caption variants, a caption band with buttons
// come off the window rectangle (CalcClientArea, run on every size change);
// what remains is the client area (GetInnerRect), where the children sit.
// Mouse input outside the client area goes through the bar's hit test
// (OnNcHitTest: a sizing edge, a caption button or the client) to
// OnNcLButtonDown and OnNcLButtonUp. User-interface thread only.
#pragma once

#include "platform/framework/ControlBar.h"
#include "platform/framework/SCBButton.h"

// Sizes the first child window with the bar.
constexpr DWORD SCBS_SIZECHILD = 0x0001;

class CSizingControlBar : public CControlBar {
 public:
  // The bar window as a child of parent with the title, the id and the
  // window and bar styles (WS_ in the high word, CBRS_ in the low word).
  bool Create(const char* title, HWND parent, SIZE defaultSize, UINT id, DWORD style);
  void SetSCBStyle(DWORD style) { scbStyle_ = style; }
  DWORD GetSCBStyle() const { return scbStyle_; }
  // The thickness across the dock bar: the width when docked on a side.
  int GetDockedWidth() const { return vert_.cx; }
  void SetDockedWidth(int width);
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;

  // The client area for the window rectangle rect (the bar's own
  // coordinates) on the dock bar with that id (0 floating): the base takes
  // the borders off.
  virtual void CalcClientArea(RECT* rect, UINT dockBarId);
  // The client area of the last size change, in window coordinates.
  RECT GetInnerRect() const { return inner_; }
  // The dock bar's id the bar sits on; 0 when floating or undocked.
  UINT GetDockBarId() const;
  // What lies at the screen point: the sizing edge (HTLEFT, HTRIGHT), the
  // client (HTCLIENT, also for the bar's own frame) or HTNOWHERE outside.
  virtual LRESULT OnNcHitTest(POINT screen);
  // The left button went down / up over the hit code outside the client
  // area; the base does nothing.
  virtual void OnNcLButtonDown(LRESULT hit, POINT screen) {
    (void)hit;
    (void)screen;
  }
  virtual void OnNcLButtonUp(LRESULT hit, POINT screen) {
    (void)hit;
    (void)screen;
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The client area again for the current window size; the first child
  // follows it with SCBS_SIZECHILD.
  void RecalcClientArea();

  SIZE horz_{200, 200};
  SIZE vert_{200, 200};
  SIZE float_{200, 200};
  DWORD scbStyle_ = 0;
  RECT inner_{0, 0, 0, 0};

 private:
  // The edge that sizes the bar: true when the point (client) is on it.
  bool OnSizingEdge(POINT p) const;
  bool tracking_ = false;
  int trackStart_ = 0;
  int trackWidth_ = 0;
};
