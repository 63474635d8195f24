// Drawing of Bezier segments on an editor window.
#include <cmath>

#include "geometry/GeometrySettings.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"

namespace {

// Side in pixels; PatBltSquare takes off 6 / 2 = 3, so a handle at pixel 100 covers 97 to 102.
constexpr int kHandleSize = 6;

// Sets the mix mode for the life of the object.
class ScopedROP2 {
 public:
  ScopedROP2(HDC dc, int mode) : dc_(dc), old_(SetROP2(dc, mode)) {}
  ~ScopedROP2() {
    // SetROP2 returns 0 when it fails, and then there is no earlier mode to put back.
    if (old_) SetROP2(dc_, old_);
  }
  // A copy would restore the mode a second time, at the end of its own life.
  ScopedROP2(const ScopedROP2&) = delete;
  ScopedROP2& operator=(const ScopedROP2&) = delete;

 private:
  HDC dc_;
  int old_;
};

// DSTINVERT uses neither pen nor brush, so a second call at the same point takes the handle off
// again.
void EndHandle(CRealWnd* window, const FPOINT& p) {
  window->PatBltSquare(p, kHandleSize, DSTINVERT, false);
}

}  // namespace

void BEZ::Draw(CRealWnd* window, bool endHandle, int penWidth, COLORREF colour, int penStyle,
               bool deviceCurve, bool asPath) const {
  if (!window) return;
  HDC dc = window->GetDeviceContext();
  HPEN pen = CreatePen(penStyle, penWidth, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Both branches start from these whole-pixel points, so the chords and the GDI curve share their
  // ends.
  const POINT device[4] = {window->RealToWindow(p0), window->RealToWindow(p1),
                           window->RealToWindow(p2), window->RealToWindow(p3)};
  if (deviceCurve) {
    if (asPath) BeginPath(dc);
    PolyBezier(dc, device, 4);
    if (asPath) {
      EndPath(dc);
      StrokePath(dc);
    }
  } else {
    // The power-basis coefficients of the device points.
    float cx = 3.0f * static_cast<float>(device[1].x - device[0].x);
    float cy = 3.0f * static_cast<float>(device[1].y - device[0].y);
    float bx = 3.0f * static_cast<float>(device[2].x - device[1].x) - cx;
    float by = 3.0f * static_cast<float>(device[2].y - device[1].y) - cy;
    float ax = static_cast<float>(device[3].x - device[0].x) - cx - bx;
    float ay = static_cast<float>(device[3].y - device[0].y) - cy - by;
    int n = ChordCount(GetBezMaxChords(), 0);
    double step = 1.0 / n;
    MoveToEx(dc, device[0].x, device[0].y, nullptr);
    int i = 0;
    // Adding step repeatedly gathers rounding error, so i caps the count and t may pass 1 before
    // the last chord is drawn.
    for (double t = 0; t <= 1 && i <= n; t += step, ++i) {
      float u = static_cast<float>(t);
      LineTo(dc, static_cast<int>(((ax * u + bx) * u + cx) * u + device[0].x),
             static_cast<int>(((ay * u + by) * u + cy) * u + device[0].y));
    }
    // Closes whatever the loop left short, ending exactly on the last point.
    LineTo(dc, device[3].x, device[3].y);
  }
  if (endHandle) EndHandle(window, p3);
  // The pen has to leave the device context before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Continues from the device context's current position, which the caller must have put at p0, with
// the pen selected there; PolyBezierTo leaves the position at p3.
void BEZ::DrawTo(CRealWnd* window, bool endHandle) const {
  if (!window) return;
  const POINT device[3] = {window->RealToWindow(p1), window->RealToWindow(p2),
                           window->RealToWindow(p3)};
  PolyBezierTo(window->GetDeviceContext(), device, 3);
  if (endHandle) EndHandle(window, p3);
}

void BEZ::DrawXOR(CRealWnd* window, int width, COLORREF colour) const {
  if (!window) return;
  // Under R2_NOTXORPEN a second identical call erases the curve, and the inverted end handle goes
  // with it.
  ScopedROP2 mode(window->GetDeviceContext(), R2_NOTXORPEN);
  Draw(window, true, width, colour, PS_SOLID, true, false);
}

void BEZ::DrawControlLines(CRealWnd* window, DWORD flags) const {
  if (!window) return;
  ScopedROP2 mode(window->GetDeviceContext(), R2_NOTXORPEN);
  if (flags & 1) {
    EndHandle(window, p1);
    window->DrawLine(p0, p1);
  }
  if (flags & 2) {
    EndHandle(window, p2);
    window->DrawLine(p2, p3);
  }
}

void BEZ::DrawEditHandles(CRealWnd* window, DWORD flags) const {
  if (!window) return;
  ScopedROP2 mode(window->GetDeviceContext(), R2_NOTXORPEN);
  if (flags & 0x10) EndHandle(window, p0);
  if (flags & 1) {
    // With flags 0x11 and p1 on p0, a second inversion would wipe out the handle just drawn at p0.
    if (p1 != p0) EndHandle(window, p1);
    window->DrawLine(p0, p1);
  }
  if (flags & 2) {
    if (p2 != p3) EndHandle(window, p2);
    window->DrawLine(p2, p3);
  }
  // Mirrors p2 through p3: p2 (7, 8) and p3 (10, 10) give a line to (13, 12).
  if (flags & 8) window->DrawLine(p3, FPOINT(2 * p3.x - p2.x, 2 * p3.y - p2.y));
}
