/*
 * Draws simple figures straight in device coordinates, by two routes. Outlines, lines and pattern
 * fills use GDI with a temporary pen or brush that lives for one call. Smooth fills and strokes
 * check their input, turn the points into GDI+ points and build a path that is filled or stroked
 * once. The polyline on a DC wraps it in a Graphics and hands over to the version that takes a
 * Graphics.
 */
#include "render/device/DeviceHelpers.h"

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WindowPosition.h"
#include "render/TempGdiObjects.h"

namespace {

// SetFromCOLORREF sets alpha to 255, so the smooth helpers cannot draw translucent colours.
Gdiplus::Color Opaque(COLORREF colour) {
  Gdiplus::Color c;
  c.SetFromCOLORREF(colour);
  return c;
}

// The pen of every anti-aliased stroke: miter limit 3, round joins.
Gdiplus::Pen StrokePen(COLORREF colour, float width) {
  Gdiplus::Pen pen(Opaque(colour), width);
  pen.SetMiterLimit(3.0f);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  return pen;
}

template <class P>
void FillPoints(Gdiplus::Graphics* graphics, const P* points, int count, COLORREF colour) {
  if (!graphics || !points || count <= 0) return;
  // The path has the default alternate fill mode, so areas that a self-crossing outline covers
  // twice stay unfilled.
  Gdiplus::GraphicsPath path;
  path.AddLines(points, count);
  path.CloseFigure();
  Gdiplus::SolidBrush brush(Opaque(colour));
  graphics->FillPath(&brush, &path);
}

template <class P>
void StrokePoints(Gdiplus::Graphics* graphics, const P* points, int count,
                  const Gdiplus::Pen* pen) {
  if (!graphics || !points || count <= 0 || !pen) return;
  Gdiplus::GraphicsPath path;
  // The figure is not closed, so no line runs from the last point back to the first.
  path.AddLines(points, count);
  graphics->DrawPath(pen, &path);
}

// The count must not be negative: the cast to size_t would turn it into a huge size. The callers
// check it first.
std::vector<Gdiplus::Point> ToPoints(const POINT* points, int count) {
  std::vector<Gdiplus::Point> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    out[static_cast<std::size_t>(i)] = Gdiplus::Point(points[i].x, points[i].y);
  return out;
}

}  // namespace

SIZE GetClientSize(HWND window) {
  RECT r{0, 0, 0, 0};
  GetClientRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

POINT GetCursorDevicePos(HDC dc) {
  POINT p{0, 0};
  GetCursorPos(&p);
  // A window DC's origin is its window's client origin on the screen;
  // memory DCs have theirs at the screen origin.
  if (HWND window = WindowFromDC(dc)) ScreenToClient(window, &p);
  return p;
}

void ResetDCMapping(HDC dc) {
  // Changing the map mode leaves the origins as they were, which is why both are set to zero as
  // well.
  SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetViewportExtEx(dc, 1, 1, nullptr);
}

void DrawRectOutline(HDC dc, const RECT& rect, COLORREF colour, int width, int style,
                     bool xorMode) {
  // Declared first, so the old pen comes back at the end of the function, after the mix mode is
  // restored.
  CTempPen pen(dc, colour, style, width);
  // Drawing the same outline twice in this mode brings the old pixels back. A black pen inverts
  // what is there and a white one leaves it unchanged.
  int oldRop = xorMode ? SetROP2(dc, R2_NOTXORPEN) : 0;
  // LineTo leaves out its end pixel, so with a one-pixel solid pen each corner is drawn once,
  // which matters when mixing. The right and bottom edges are drawn on: (0, 0, 10, 10) covers 11
  // by 11 pixels.
  MoveToEx(dc, rect.left, rect.top, nullptr);
  LineTo(dc, rect.right, rect.top);
  LineTo(dc, rect.right, rect.bottom);
  LineTo(dc, rect.left, rect.bottom);
  LineTo(dc, rect.left, rect.top);
  if (xorMode) SetROP2(dc, oldRop);
}

void DrawRectOutlineSolid(HDC dc, const RECT& rect, COLORREF colour) {
  DrawRectOutline(dc, rect, colour, 1, PS_SOLID, false);
}

void DrawDeviceLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width,
                    int style, bool xorMode) {
  CTempPen pen(dc, colour, style, width);
  // The reverse of the outline's mix: here a white pen inverts and a black one changes nothing.
  int oldRop = xorMode ? SetROP2(dc, R2_XORPEN) : 0;
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  if (xorMode) SetROP2(dc, oldRop);
}

void PatBltRect(HDC dc, const RECT& rect, COLORREF colour, DWORD rop) {
  CTempBrush brush(dc, colour);
  // Right and bottom are exclusive here, unlike in the outline: (0, 0, 10, 10) fills 10 by 10
  // pixels.
  PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, rop);
}

void FillDevicePolygonSmooth(HDC dc, const POINT* points, int count, COLORREF colour) {
  if (!points || count <= 0) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  std::vector<Gdiplus::Point> p = ToPoints(points, count);
  FillPoints(&graphics, p.data(), count, colour);
}

void StrokeDevicePolyline(HDC dc, const POINT* points, int count, float width,
                          COLORREF colour) {
  if (!points || count <= 0) return;
  Gdiplus::Graphics graphics(dc);
  StrokeDevicePolylineOnGraphics(&graphics, points, count, width, colour);
}

void StrokeDevicePolylineOnGraphics(Gdiplus::Graphics* graphics, const POINT* points, int count,
                                    float width, COLORREF colour) {
  if (!graphics || !points || count <= 0) return;
  // Set on the caller's Graphics and not put back, so later drawing on it is smoothed too.
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Pen pen = StrokePen(colour, width);
  std::vector<Gdiplus::Point> p = ToPoints(points, count);
  StrokePoints(graphics, p.data(), count, &pen);
}

void StrokeDeviceBeziers(Gdiplus::Graphics* graphics, const FPOINT* points, int count,
                         float width, COLORREF colour) {
  if (!graphics || !points || count <= 0) return;
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Pen pen = StrokePen(colour, width);
  Gdiplus::GraphicsPath path;
  // A group needs its four points; a short last group is left out.
  for (int i = 0; i < count && i + 3 < count; i += 4) {
    // Starts a separate figure for each curve; otherwise GDI+ would join it to the end of the one
    // before by a line. With a count of 10, curves start at 0 and 4, and points 8 and 9 are
    // unused.
    path.StartFigure();
    path.AddBezier(Gdiplus::PointF(points[i].x, points[i].y),
                   Gdiplus::PointF(points[i + 1].x, points[i + 1].y),
                   Gdiplus::PointF(points[i + 2].x, points[i + 2].y),
                   Gdiplus::PointF(points[i + 3].x, points[i + 3].y));
  }
  graphics->DrawPath(&pen, &path);
}
