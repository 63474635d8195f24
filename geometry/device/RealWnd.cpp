/*
 * Maps a layout rectangle with y up to a pixel rectangle with y down, and draws through that
 * mapping with GDI. Setup stores both rectangles and derives the scales, which start at 0, so the
 * mapping must be set before converting. The drawing methods pass their points through
 * RealToWindow and share the device context's current position, pen and brush.
 */
#include "geometry/device/RealWnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/windows/WindowPosition.h"

int CRealWnd::RenderToBitmapMode = 0;
RECT CRealWnd::UpdateRect{0, 0, 0, 0};

CRealWnd::CRealWnd() = default;

CRealWnd::~CRealWnd() = default;

void CRealWnd::Setup(const REALWNDSETUP& record) {
  m_hWnd = record.window;
  m_hDC = record.dc;
  m_World = record.world;
  m_DevLeft = record.device.left;
  m_DevTop = record.device.top;
  // The sizes are unsigned, so right must not be less than left, nor bottom less than top.
  m_DevWidth = static_cast<DWORD>(record.device.right - record.device.left);
  m_DevHeight = static_cast<DWORD>(record.device.bottom - record.device.top);
  m_DevRect = record.device;
  UpdateMapping();
  // Needs m_hDC set above; copies made earlier keep the previous graphics object.
  m_Graphics = std::make_shared<Gdiplus::Graphics>(m_hDC);
}

void CRealWnd::UpdateMapping() {
  // 800 pixels over 4 layout units give 200; the world's width and height must not be 0.
  m_xScale = static_cast<float>(m_DevWidth) / (m_World.right - m_World.left);
  m_yScale = static_cast<float>(m_DevHeight) / (m_World.top - m_World.bottom);
}

// Keeps the fraction of a pixel that RealToWindow truncates.
FPOINT CRealWnd::RealToWindowF(const FPOINT& p) const {
  return FPOINT((p.x - m_World.left) * m_xScale + static_cast<float>(m_DevLeft),
                static_cast<float>(m_DevHeight) - (p.y - m_World.bottom) * m_yScale +
                    static_cast<float>(m_DevTop));
}

FPOINT CRealWnd::WindowToReal(int x, int y) const {
  return WindowToRealF(static_cast<float>(x), static_cast<float>(y));
}

FPOINT CRealWnd::WindowToRealF(float x, float y) const {
  double wx = m_World.right - m_World.left;
  double wy = m_World.top - m_World.bottom;
  // Summed in double, as adding the unsigned height to a negative top would convert the top to
  // unsigned.
  double bottomPixel = static_cast<double>(m_DevTop) + m_DevHeight;
  return FPOINT(static_cast<float>(m_World.left + (x - m_DevLeft) * wx / m_DevWidth),
                static_cast<float>(m_World.bottom + (bottomPixel - y) * wy / m_DevHeight));
}

UINT CRealWnd::RealToWindowLength(float length) const {
  double v = std::fabs(static_cast<double>(length) * m_xScale);
  // Too large a value, or NaN, fails the comparison and gives the maximum instead of an undefined
  // cast.
  return v < 4294967295.0 ? static_cast<UINT>(v) : 0xFFFFFFFFu;
}

float CRealWnd::RealToWindowLengthF(float length) const { return std::fabs(length * m_xScale); }

float CRealWnd::WindowToRealLength(float pixels) const { return std::fabs(pixels / m_xScale); }

RECT CRealWnd::RealToWindowRect(const FRECT& r) const {
  POINT a = RealToWindow(FPOINT(r.left, r.top));
  POINT b = RealToWindow(FPOINT(r.right, r.bottom));
  // Sorting the corners keeps the result normalised even when the layout rectangle's edges are
  // swapped.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

FRECT CRealWnd::WindowToRealRect(const RECT& r) const {
  return WindowToRealRectF(static_cast<float>(r.left), static_cast<float>(r.top),
                           static_cast<float>(r.right), static_cast<float>(r.bottom));
}

FRECT CRealWnd::WindowToRealRectF(float left, float top, float right, float bottom) const {
  // The larger pixel y is the lower layout edge, so bottom pairs with left here.
  FPOINT lb = WindowToRealF(left, bottom);
  FPOINT rt = WindowToRealF(right, top);
  FRECT out;
  out.left = lb.x;
  out.top = rt.y;
  out.right = rt.x;
  out.bottom = lb.y;
  return out;
}

RECT CRealWnd::GetDeviceRect() const {
  return RECT{m_DevLeft, m_DevTop, m_DevLeft + static_cast<LONG>(m_DevWidth),
              m_DevTop + static_cast<LONG>(m_DevHeight)};
}

RECT CRealWnd::GetClientRect() const {
  RECT r{0, 0, static_cast<LONG>(m_DevWidth), static_cast<LONG>(m_DevHeight)};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r;
}

void CRealWnd::MoveTo(const FPOINT& p) {
  POINT d = RealToWindow(p);
  MoveToEx(m_hDC, d.x, d.y, nullptr);
}

void CRealWnd::LineTo(const FPOINT& p) {
  POINT d = RealToWindow(p);
  ::LineTo(m_hDC, d.x, d.y);
}

void CRealWnd::DrawLine(const FPOINT& a, const FPOINT& b) {
  // LineTo starts from the position set here and leaves it at b; GDI does not draw the last pixel
  // itself.
  MoveTo(a);
  LineTo(b);
}

void CRealWnd::DrawLineROP(const FPOINT& a, const FPOINT& b, int rop2) {
  int old = SetROP2(m_hDC, rop2);
  DrawLine(a, b);
  SetROP2(m_hDC, old);
}

void CRealWnd::PatBltSquare(const FPOINT& p, int size, DWORD rop, bool flush) {
  POINT d = RealToWindow(p);
  // Integer halving centres odd sizes exactly: size 5 at pixel 100 covers 98 to 102.
  PatBlt(m_hDC, d.x - size / 2, d.y - size / 2, size, size, rop);
  // GDI may batch calls, so without the flush the square can appear late.
  if (flush) GdiFlush();
}

void CRealWnd::PaintSquare(const FPOINT& p, int size, COLORREF colour) {
  if (!m_hDC) return;
  HBRUSH brush = CreateSolidBrush(colour);
  // PATCOPY paints with the selected brush, so this must come before PatBltSquare.
  HGDIOBJ old = SelectObject(m_hDC, brush);
  PatBltSquare(p, size, PATCOPY, false);
  // The old brush goes back first, since a brush still selected cannot be deleted.
  SelectObject(m_hDC, old);
  DeleteObject(brush);
}
