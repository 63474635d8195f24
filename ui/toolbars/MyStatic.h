// CMyStatic: the text label of toolbars and property bars. It paints itself
// through the GDI layer so that it blends with the bar whatever the colour
// scheme: the button-face colour behind, the text in the button-text colour
// and the window's font, at the left edge and centred vertically; a text
// wider than the label is cut at the label's right edge. The font is the
// caller's (WM_SETFONT), not owned. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CMyStatic : public CWnd {
 public:
  // The label as a visible child of parent over the rectangle.
  bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id);
  // Fills the rectangle with the button-face colour and answers the colour.
  static COLORREF FillBackground(HDC dc, const RECT& rect);
  // The whole label (background and text) into the device context, over the
  // label's client rectangle.
  void Paint(HDC dc) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  HFONT font_ = nullptr;
};
