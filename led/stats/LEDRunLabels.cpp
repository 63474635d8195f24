/*
 * Draws the run numbers on the layout window and remembers the window and the area they covered.
 * DrawAll sets up the font and colours, lets each label draw itself, and joins the returned
 * rectangles; Invalidate later uses that area to have the old labels repainted.
 */
#include "led/stats/LEDRunLabels.h"

#include <cstdio>
#include <cstring>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

namespace {
constexpr float kNoPosition = 1e7f;
}

RECT LEDRunLabel::Draw(HDC dc, const CRealWnd& window, int dy) const {
  POINT at;
  if (Graphic && localX != kNoPosition && localY != kNoPosition)
    at = window.RealToWindow(Graphic->LocalToLayoutPoint(localX, localY));
  else
    at = window.RealToWindow(FPOINT(x, y));
  at.y += dy;
  // Sixteen bytes hold the longest 32-bit number, a sign and ten digits, with its terminator.
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", RowNumber);
  const int oldMode = SetBkMode(dc, OPAQUE);
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER);
  TextOut(dc, at.x, at.y, text, length);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  SIZE extent{0, 0};
  GetTextExtentPoint32(dc, text, length, &extent);
  // The right edge is counted from the left one so an odd width is not cut: a width of 7 runs from
  // -3 to +4.
  return RECT{at.x - extent.cx / 2, at.y, at.x - extent.cx / 2 + extent.cx, at.y + extent.cy};
}

int CLEDRunLabels::DrawAll(HDC dc, const CRealWnd& window, int fontHeight) {
  // Reset before the early return, so a pass that draws nothing leaves no old rectangle behind.
  drawn_ = RECT{0, 0, 0, 0};
  drawnWindow_ = window.GetWindow();
  if (!dc || labels_.empty()) return 0;
  LOGFONT font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = fontHeight;
  font.lfWeight = FW_NORMAL;
  std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
  HFONT created = CreateFontIndirect(&font);
  HGDIOBJ oldFont = SelectObject(dc, created);
  const COLORREF oldBk = SetBkColor(dc, 0x00FFFFFF);
  const COLORREF oldText = SetTextColor(dc, 0x00000000);
  int count = 0;
  for (const LEDRunLabel& label : labels_) {
    RECT r = label.Draw(dc, window, -fontHeight / 2);
    if (count++ == 0)
      drawn_ = r;
    else
      UnionRect(&drawn_, &drawn_, &r);
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
  // The font must be out of the device context before it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(created);
  return count;
}

void CLEDRunLabels::Invalidate() {
  if (labels_.empty() || !drawnWindow_ || IsRectEmpty(&drawn_)) return;
  // The window may have been destroyed since the labels were drawn.
  if (IsWindow(drawnWindow_)) InvalidateRect(drawnWindow_, &drawn_, FALSE);
}

CLEDRunLabels& GetLEDRunLabels() {
  static CLEDRunLabels labels;
  return labels;
}
