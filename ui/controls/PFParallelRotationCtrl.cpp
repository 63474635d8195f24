/*
 * Shows an angle as a needle on a disc and lets the user turn it with the mouse. A drag keeps its
 * angle in dragging_, where a negative value means no drag, and WM_PAINT shows that angle in place
 * of the stored one. On release the angle of the mouse point goes to store_ and dragging_ is
 * reset, so the next paint reads GetDegrees again. Angles are radians here, counted anticlockwise
 * from the right; only GetDegrees is in degrees.
 */
#include "ui/controls/PFParallelRotationCtrl.h"

#include <cmath>
#include <vector>

#include "geometry/curves/Angles.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr double kDialPi = 3.141592654;
constexpr double kDialTwoPi = 6.283185308;
constexpr double kSnapTolerance = 0.17453292522222222;  // 10 degrees
constexpr unsigned kCursorTurning = 31025;
constexpr unsigned kCursorOver = 387;

POINT At(double x, double y) {
  return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

}  // namespace

bool CPFParallelRotationCtrl::CreateCtrl(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Rotation", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CPFParallelRotationCtrl::PaintInto(HDC dc, const RECT& rect) const {
  PaintInto(dc, rect, static_cast<double>(GetDegrees()) * kDialPi / 180.0);
}

void CPFParallelRotationCtrl::PaintInto(HDC dc, const RECT& rect, double radians) const {
  if (!dc) return;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rect, face);
  DeleteObject(face);
  // Without degrees_ only the plain face is shown, and letting go stores nothing.
  if (!degrees_) return;
  const double cx = (rect.left + rect.right) / 2.0;
  const double cy = (rect.top + rect.bottom) / 2.0;
  const double h = rect.bottom - rect.top;
  // The disc: 0.45 of the height around the centre, as a polygon of
  // 64 points.
  std::vector<POINT> circle;
  constexpr int kSteps = 64;
  // i runs to 64 inclusive, so the last point repeats the first and closes the outline.
  for (int i = 0; i <= kSteps; ++i) {
    const double t = kDialTwoPi * i / kSteps;
    circle.push_back(At(cx - h * 0.45 * std::cos(t), cy + h * 0.45 * std::sin(t)));
  }
  FillDevicePolygonSmooth(dc, circle.data(), static_cast<int>(circle.size()), 0xD2D2D2);
  StrokeDevicePolyline(dc, circle.data(), static_cast<int>(circle.size()), 1.0f, 0x969696);
  // The needle from the centre at the angle (screen y points down).
  const POINT needle[2] = {At(cx, cy), At(cx + 0.45 * h * std::cos(radians),
                                          cy - 0.45 * h * std::sin(radians))};
  StrokeDevicePolyline(dc, needle, 2, 1.5f, 0x000000);
}

double CPFParallelRotationCtrl::AngleOfPoint(const RECT& client, int x, int y) {
  const double h = client.bottom - client.top;
  const double cx = (client.left + client.right) / 2.0;
  const double cy = (client.top + client.bottom) / 2.0;
  // The first argument comes to cy - y, which makes up positive. In a client of 100 by 100 the
  // point (50, 10) gives atan2(40, 0), a quarter turn.
  double a = std::atan2((h - y) - (h - cy), x - cx);
  // atan2 gives -pi to pi; the negative half moves up by a full turn, so that a dragged angle is
  // not taken for the mark -1. Point (90, 60) in the same client gives -0.245, then 6.038.
  if (a < 0) a += kDialTwoPi;
  return SnapAngleToAxis(a, kSnapTolerance);
}

LRESULT CPFParallelRotationCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // While captured, the mouse can be left of or above the client area; the cast to short keeps
  // such coordinates negative.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(m_hWnd, &ps);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      if (dragging_ >= 0)
        PaintInto(dc, client, dragging_);
      else
        PaintInto(dc, client);
      EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      // Capture keeps the moves and the release coming when the mouse leaves the window.
      SetCapture(m_hWnd);
      return 0;
    case WM_MOUSEMOVE: {
      if (wParam & MK_LBUTTON) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // Shown while dragged, stored only when let go.
        dragging_ = AngleOfPoint(client, x, y);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
        if (HCURSOR cursor = LoadResCursor(kCursorTurning)) SetCursor(cursor);
      } else if (HCURSOR cursor = LoadResCursor(kCursorOver)) {
        SetCursor(cursor);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      // Taken from the release point, so a click without a move sets the angle too.
      const double angle = AngleOfPoint(client, x, y);
      dragging_ = -1;
      if (degrees_ && store_) store_(angle);
      ReleaseCapture();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
