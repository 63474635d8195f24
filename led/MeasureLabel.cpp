/*
 * Draws a measuring line with inverted end markers on a view, then a boxed text label under the
 * end point. The end point is converted to window pixels, because the label is laid out in pixels
 * while the line and squares take layout points.
 */
#include "led/MeasureLabel.h"

#include <string>

#include "core/FormatText.h"
#include "core/Units.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrMeasureLabel = 50252;      // "%s\r\nPress A to End"
constexpr unsigned kStrMeasureClickDrag = 50253;  // "Click && Drag"
constexpr COLORREF kMeasureGreen = 0x00C800;
constexpr COLORREF kBlack = 0x000000;
constexpr DWORD kInvert = 0x00550009;  // DSTINVERT

}  // namespace

void DrawMeasureLabel(CRealWnd& view, const FPOINT& start, const FPOINT& end) {
  view.DrawLinePen(start, end, kMeasureGreen, PS_SOLID, 2, R2_COPYPEN);
  // DSTINVERT flips the pixels already there, so the squares show on any background.
  view.PatBltSquare(start, 6, kInvert, false);
  view.PatBltSquare(end, 6, kInvert, false);
  std::string label;
  if (start.x == end.x && start.y == end.y) {
    label = GetResString(kStrMeasureClickDrag);
  } else {
    label = FormatTemp(GetResString(kStrMeasureLabel),
                       FormatLengthWithUnit(start.DistanceTo(end), 1, true));
  }
  HDC dc = view.GetDeviceContext();
  if (!dc) return;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures: it grows the empty rectangle to the text and draws nothing.
  DrawText(dc, label.c_str(), -1, &r, DT_CALCRECT);
  const int w = r.right - r.left + 20;
  const int h = r.bottom - r.top + 20;
  const POINT at = view.RealToWindow(end);
  // Centred on the end point and dropped by 1.2 box heights: text of 100 x 16 gives a box of 120 x
  // 36 whose top is 43 pixels below the point.
  RECT box{at.x - w / 2, at.y + static_cast<int>(1.2 * h), 0, 0};
  box.right = box.left + w;
  box.bottom = box.top + h;
  HBRUSH white = CreateSolidBrush(0xFFFFFF);
  FillRect(dc, &box, white);
  DeleteObject(white);
  HBRUSH black = CreateSolidBrush(kBlack);
  FrameRect(dc, &box, black);
  DeleteObject(black);
  RECT inner{box.left, box.top + 5, box.right, box.bottom - 5};
  DrawText(dc, label.c_str(), -1, &inner, DT_CENTER);
}
