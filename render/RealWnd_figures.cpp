// CRealWnd: the cursor and proximity queries, and the figures drawn through
// the mapping (lines with their own pens, rectangles, polygons, fills,
// invalidation and the anti-aliased fill and stroke). Every figure restores
// the objects and the mix mode it changed and deletes what it created.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/LibSettings.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/TempGdiObjects.h"
#include "render/device/DeviceHelpers.h"

namespace {

// Borrowed: nothing here releases it. While it is null, FrameRect falls back to the window's own
// DC.
HDC g_sharedDisplayDC = nullptr;

// The tables the polygon and polyline helpers convert into; they are drawn
// at mouse-move rate, so nothing is allocated per call.
POINT g_polyPoints[CRealWnd::kMaxPolyPoints];

// A rectangle less than minSize pixels high becomes a minSize square
// around its centre.
RECT ApplyMinimumSize(RECT r, int minSize) {
  // Only the height is tested, and a low but wide rectangle loses its width: (10, 20, 50, 22) with
  // minSize 6 becomes (27, 18, 33, 24).
  if (r.bottom - r.top >= minSize) return r;
  LONG cx = (r.left + r.right) / 2;
  LONG cy = (r.top + r.bottom) / 2;
  int half = minSize / 2;
  return RECT{cx - half, cy - half, cx - half + minSize, cy - half + minSize};
}

}  // namespace

void CRealWnd::SetSharedDisplayDC(HDC dc) { g_sharedDisplayDC = dc; }

// GetCursorPos answers screen coordinates, which are mapped as they are when there is no window to
// convert them to.
FPOINT CRealWnd::GetCursorRealPos() const {
  POINT p{0, 0};
  GetCursorPos(&p);
  if (m_hWnd) ScreenToClient(m_hWnd, &p);
  return WindowToReal(p.x, p.y);
}

// Subtracting two mapped points cancels the view's origin and leaves only its scale. The distance
// is measured along the diagonal: factor 2 with the fallback of 7 gives n = 14, which is about
// 19.8 units at one unit per pixel.
float CRealWnd::GetProximityDistance(float factor) const {
  const std::int32_t* prox = GetVecProxSetting();
  int n = static_cast<int>(factor * static_cast<float>(prox ? *prox : 7));
  FPOINT a = WindowToReal(0, 0);
  FPOINT b = WindowToReal(n, n);
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Both edges count as near, so sizes 6 and 7 both give a box 7 pixels wide.
bool CRealWnd::IsNearRealPoint(const FPOINT& p, int x, int y, int size) const {
  POINT d = RealToWindow(p);
  int half = size / 2;
  return x >= d.x - half && x <= d.x + half && y >= d.y - half && y <= d.y + half;
}

void CRealWnd::MoveTo(HDC dc, const FPOINT& p) const {
  POINT d = RealToWindow(p);
  MoveToEx(dc, d.x, d.y, nullptr);
}

void CRealWnd::LineTo(HDC dc, const FPOINT& p) const {
  POINT d = RealToWindow(p);
  ::LineTo(dc, d.x, d.y);
}

void CRealWnd::DrawLinePen(const FPOINT& a, const FPOINT& b, COLORREF colour, int style,
                           int width, int rop2) {
  // The pen has to stay in scope until DrawLineROP has drawn with it.
  CTempPen pen(m_hDC, colour, style, width);
  DrawLineROP(a, b, rop2);
}

// A black pen in this mix mode inverts the pixels under it, so drawing the same line again erases
// it.
void CRealWnd::DrawLineXor(const FPOINT& a, const FPOINT& b, int width) {
  DrawLinePen(a, b, RGB(0, 0, 0), PS_SOLID, width, R2_NOTXORPEN);
}

void CRealWnd::FrameRect(const FRECT& rect, bool xorMode, COLORREF colour, int style,
                         bool sharedDC, int width) {
  HDC dc = sharedDC && g_sharedDisplayDC ? g_sharedDisplayDC : m_hDC;
  CTempPen pen(dc, colour, style, width);
  int oldRop = xorMode ? SetROP2(dc, R2_NOTXORPEN) : 0;
  MoveTo(dc, FPOINT(rect.left, rect.top));
  LineTo(dc, FPOINT(rect.right, rect.top));
  LineTo(dc, FPOINT(rect.right, rect.bottom));
  LineTo(dc, FPOINT(rect.left, rect.bottom));
  // GDI's LineTo leaves out its end pixel, so with a thin pen each corner is drawn once and does
  // not cancel itself out in XOR mode.
  LineTo(dc, FPOINT(rect.left, rect.top));
  if (xorMode) SetROP2(dc, oldRop);
}

// A null pen means the one already selected in the DC; the mix mode is set and restored either
// way.
void CRealWnd::DrawRectPolyline(const FRECT& rect, HPEN pen, int rop2) {
  RECT r = RealToWindowRect(rect);
  POINT points[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                     {r.left, r.top}};
  HGDIOBJ old = pen ? SelectObject(m_hDC, pen) : nullptr;
  int oldRop = SetROP2(m_hDC, rop2);
  Polyline(m_hDC, points, 5);
  SetROP2(m_hDC, oldRop);
  if (pen) SelectObject(m_hDC, old);
}

void CRealWnd::FillRealRect(const FRECT& rect, COLORREF colour, bool patBlt, int minSize) {
  RECT r = ApplyMinimumSize(RealToWindowRect(rect), minSize);
  CTempBrush brush(m_hDC, colour);
  // PatBlt paints just the brush over the area, while Rectangle also outlines it with the DC's
  // current pen.
  if (patBlt)
    PatBlt(m_hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  else
    Rectangle(m_hDC, r.left, r.top, r.right, r.bottom);
}

// XORs the area with the DC's current brush, so a second call with the same brush and rectangle
// restores it.
void CRealWnd::PatInvertRealRect(const FRECT& rect, int minSize) {
  RECT r = ApplyMinimumSize(RealToWindowRect(rect), minSize);
  PatBlt(m_hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
}

// Too many points draw nothing rather than a cut-off shape; the largest count accepted is
// kMaxPolyPoints - 1. The shared table is overwritten by the next polygon or polyline. GDI closes
// the figure and outlines it with the current pen.
void CRealWnd::FillPolygon(const FPOINT* points, int count, COLORREF colour) {
  if (!points || count <= 0 || count >= kMaxPolyPoints) return;
  for (int i = 0; i < count; ++i) g_polyPoints[i] = RealToWindow(points[i]);
  CTempBrush brush(m_hDC, colour);
  Polygon(m_hDC, g_polyPoints, count);
}

// Unlike FillPolygon this leaves the figure open, so a closed outline must repeat its first point.
void CRealWnd::DrawPolyline(const FPOINT* points, int count, bool xorMode) {
  if (!points || count <= 0 || count >= kMaxPolyPoints) return;
  for (int i = 0; i < count; ++i) g_polyPoints[i] = RealToWindow(points[i]);
  int oldRop = xorMode ? SetROP2(m_hDC, R2_NOTXORPEN) : 0;
  Polyline(m_hDC, g_polyPoints, count);
  if (xorMode) SetROP2(m_hDC, oldRop);
}

// FALSE keeps the background from being erased before the repaint.
void CRealWnd::InvalidateAll() {
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CRealWnd::InvalidateDeviceRect(const RECT& rect) {
  if (m_hWnd) InvalidateRect(m_hWnd, &rect, FALSE);
}

void CRealWnd::InvalidateRealRect(const FRECT& rect, bool updateNow) {
  if (!m_hWnd) return;
  RECT r = RealToWindowRect(rect);
  InvalidateRect(m_hWnd, &r, FALSE);
  // Without this the repaint waits until the message loop gets to WM_PAINT; UpdateWindow has it
  // done before returning.
  if (updateNow) UpdateWindow(m_hWnd);
}
