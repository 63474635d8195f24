// A control bar the user can size: docked on a side it keeps its own width
// (on the top or bottom its own height) and stretches along the dock bar;
// its inner edge can be dragged to make it wider or narrower. With the
// style SCBS_SIZECHILD its first child window fills it. User-interface
// thread only.
#pragma once

#include "platform/framework/ControlBar.h"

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

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  SIZE horz_{200, 200};
  SIZE vert_{200, 200};
  SIZE float_{200, 200};
  DWORD scbStyle_ = 0;

 private:
  // The edge that sizes the bar: true when the point (client) is on it.
  bool OnSizingEdge(POINT p) const;
  bool tracking_ = false;
  int trackStart_ = 0;
  int trackWidth_ = 0;
};
