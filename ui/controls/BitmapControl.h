// A static control that shows a bitmap centred on the button-face colour;
// property bars put one as the icon in front of a combo box. Pixels of
// exactly the button-face colour are left out, so the icon's background
// is the bar's. User-interface thread only.
#pragma once

#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiTypes.h"

class CBitmapControl : public CWnd {
 public:
  CBitmapControl() = default;
  ~CBitmapControl() override;

  // A child window of the parent with the styles of a centred bitmap
  // static (WS_CHILD, WS_VISIBLE, SS_CENTERIMAGE, SS_BITMAP added); false
  // when the window cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  bool CreateCtrl(const RECT& rect, HWND parent, UINT id, DWORD style = 0);
  // Takes over a bitmap: its description and a copy of its pixel bytes
  // are kept and the handle is deleted. Repaints.
  void SetBitmap(HBITMAP bitmap);
  // The styles the control adds to those it is given.
  static DWORD PreCreateWindow(DWORD style);

  const BITMAP& GetDescription() const { return description_; }
  bool HasPixels() const { return !pixels_.empty(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  BITMAP description_{};
  std::vector<unsigned char> pixels_;
};
