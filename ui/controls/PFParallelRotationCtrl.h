// The small dial of the freehand LED bar that shows and sets the rotation
// of the parallel rows: a grey disc with a needle at the angle, read from
// the bound value each time it paints, drawn anti-aliased. Dragging with
// the left button turns the needle (within 10 degrees of an axis it snaps
// to the axis); the release stores the angle through the bar's store
// function, which also tells the tool (code 13). Without a bound value it
// draws only its background and stores nothing. User-interface thread
// only.
#pragma once

#include <functional>

#include "platform/framework/Wnd.h"

class CPFParallelRotationCtrl : public CWnd {
 public:
  // A visible child window with the text "Rotation"; false when it cannot
  // be made.
  bool CreateCtrl(const RECT& rect, HWND parent, UINT id);
  // The angle in degrees the dial shows, and what takes a new angle in
  // radians when the needle is let go.
  void Bind(const float* degrees, std::function<void(double radians)> store = nullptr) {
    degrees_ = degrees;
    store_ = std::move(store);
  }
  float GetDegrees() const { return degrees_ ? *degrees_ : 0.0f; }
  // Draws the dial into the rectangle at the angle (radians).
  void PaintInto(HDC dc, const RECT& rect, double radians) const;
  void PaintInto(HDC dc, const RECT& rect) const;
  // The angle of the client point seen from the dial's centre (radians,
  // counter-clockwise, y up, 0 to 2 pi), snapped to an axis within 10
  // degrees.
  static double AngleOfPoint(const RECT& client, int x, int y);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  const float* degrees_ = nullptr;
  std::function<void(double)> store_;
  // The angle shown while the needle is dragged; negative when none.
  double dragging_ = -1;
};
