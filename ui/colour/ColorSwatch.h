// CColorSwatch: shows one colour, filling its window inside a sunken frame
// with the colour-managed screen colour; a colour without a model shows
// white crossed by the two diagonals. The owner writes the
// colour and the swatch repaints. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"

class CColorSwatch : public CWnd {
 public:
  // A visible child window named "Swatch".
  bool CreateSwatch(const RECT& rect, HWND parent, UINT id);
  void SetColor(const CColor6& color);
  const CColor6& GetColor() const { return color_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  CColor6 color_;
};
