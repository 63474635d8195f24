#include "platform/framework/SCBButton.h"

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
}

}  // namespace

void CSCBButton::Paint(HDC dc, Glyph glyph) const {
  if (!dc) return;
  const RECT r = GetRect();
  if (pushed || raised) {
    // Sunken: the shadow on the top and left; raised the other way round.
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = ::SelectObject(dc, pushed ? dark : light);
    Line(dc, r.left, r.bottom - 1, r.left, r.top);
    Line(dc, r.left, r.top, r.right - 1, r.top);
    ::SelectObject(dc, pushed ? light : dark);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    Line(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(dark);
  }
  const int shift = pushed ? 1 : 0;
  const int x = r.left + 2 + shift;
  const int y = r.top + 2 + shift;
  HPEN ink = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ old = ::SelectObject(dc, ink);
  if (glyph == kGlyphClose) {
    // A cross of two strokes, each two pixels thick.
    for (int d = 0; d < 2; ++d) {
      Line(dc, x + d, y, x + 7 + d, y + 7);
      Line(dc, x + 6 + d, y, x - 1 + d, y + 7);
    }
  } else {
    // A drawing pin seen from the side: the head, the collar and the point.
    Line(dc, x + 2, y, x + 2, y + 5);
    Line(dc, x + 5, y, x + 5, y + 5);
    Line(dc, x + 2, y, x + 6, y);
    Line(dc, x + 2, y + 4, x + 6, y + 4);
    Line(dc, x, y + 5, x + 8, y + 5);
    Line(dc, x + 4, y + 5, x + 4, y + 8);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(ink);
}
