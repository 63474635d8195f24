// CColorRamp: the colour picker's HSV wheel control. It keeps a colour and
// paints it through its CHSVWheel (the hue ring with the marker line, the
// saturation/value field with the cross). A press starts a drag: one that
// starts in the field keeps picking from the field, clamped to its edge,
// one that starts elsewhere changes only the hue; every pick becomes the
// ramp's colour and goes to the callback record. User-interface thread
// only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"
#include "ui/colour/HSVWheel.h"

class CColorDlgCallback;

class CColorRamp : public CWnd {
 public:
  CColorRamp() = default;

  // A visible child window named "ColorRamp".
  bool CreateRamp(const RECT& rect, HWND parent, UINT id);
  void SetCallback(CColorDlgCallback* callback) { callback_ = callback; }
  // A colour set from outside: the field marker moves to it and the ramp
  // repaints.
  void SetColor(const CColor6& color);
  const CColor6& GetColor() const { return color_; }
  CHSVWheel& GetWheel() { return wheel_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void Pick(int x, int y);

  CHSVWheel wheel_;
  CColorDlgCallback* callback_ = nullptr;
  CColor6 color_;
  bool stayInField_ = false;
  bool stayOnRing_ = false;
  bool dragging_ = false;
};
