// The small dial of the freehand LED bar that shows the rotation of the
// parallel rows: a circle with a line at the angle, read from the bound
// value each time it paints. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CPFParallelRotationCtrl : public CWnd {
 public:
  // A visible child window with the text "Rotation"; false when it cannot
  // be made.
  bool CreateCtrl(const RECT& rect, HWND parent, UINT id);
  // The angle in degrees the dial shows; null shows 0.
  void Bind(const float* degrees) { degrees_ = degrees; }
  float GetDegrees() const { return degrees_ ? *degrees_ : 0.0f; }
  // Draws the dial into the rectangle.
  void PaintInto(HDC dc, const RECT& rect) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  const float* degrees_ = nullptr;
};
