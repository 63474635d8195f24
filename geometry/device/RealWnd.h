// CRealWnd maps a rectangle of the layout, in layout units with y pointing
// up, onto a rectangle of pixels of a device context, and draws simple
// figures through that mapping. The editor window derives from it; tools and
// drawing code build stand-alone mappings over memory or printer device
// contexts with Setup. The conversions, their rounding included, are the
// ones every caller relies on: layout points to pixels truncate toward zero
// after the product is formed in double precision.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

namespace Gdiplus {
class Graphics;
}

// What Setup takes: the window (null for an off-screen mapping), its device
// context, the shown part of the layout and the pixel rectangle it fills.
struct REALWNDSETUP {
  HWND window = nullptr;
  HDC dc = nullptr;
  FRECT world;
  RECT device{0, 0, 0, 0};
};

class CRealWnd {
 public:
  CRealWnd();
  // Copies every field; the anti-aliased graphics object is shared.
  CRealWnd(const CRealWnd& other) = default;
  CRealWnd& operator=(const CRealWnd& other) = default;
  virtual ~CRealWnd();

  // ---- Mapping state.
  // Takes window, device context and world from the record; the device
  // position and size from its rectangle, which is kept as well. Then the
  // scales are recomputed and a new anti-aliased graphics object is made on
  // the device context.
  void Setup(const REALWNDSETUP& record);
  // x scale = device width / world width, y scale = device height / world
  // height (pixels per layout unit).
  void UpdateMapping();

  // ---- Conversions.
  // Defined here, as the regeneration maps every generated node through it.
  // The products are formed in double and truncated toward zero before the
  // device position is added.
  POINT RealToWindow(const FPOINT& p) const {
    const double px = std::trunc(static_cast<double>(p.x - m_World.left) * m_xScale);
    const double py = std::trunc(static_cast<double>(p.y - m_World.bottom) * m_yScale);
    return POINT{ClampPixel(px + m_DevLeft),
                 ClampPixel(static_cast<double>(m_DevTop) + m_DevHeight - py)};
  }
  FPOINT RealToWindowF(const FPOINT& p) const;
  // The inverse uses the world extents over the device size, not the
  // stored scales.
  FPOINT WindowToReal(int x, int y) const;
  void MapWindowToReal(FPOINT& out, int x, int y) const { out = WindowToReal(x, y); }
  FPOINT WindowToRealF(float x, float y) const;
  // Lengths use the x scale for both axes.
  UINT RealToWindowLength(float length) const;
  float RealToWindowLengthF(float length) const;
  float WindowToRealLength(float pixels) const;
  // The normalised pixel rectangle of the two corners.
  RECT RealToWindowRect(const FRECT& r) const;
  // (left, bottom) and (right, top) mapped back, not reordered.
  FRECT WindowToRealRect(const RECT& r) const;
  FRECT WindowToRealRectF(float left, float top, float right, float bottom) const;

  // (device left, device top, device left + width, device top + height).
  RECT GetDeviceRect() const;
  // The window's client rectangle, or (0, 0, device width, device height)
  // without a window.
  RECT GetClientRect() const;

  // ---- Drawing through the mapping, on the mapping's device context.
  void MoveTo(const FPOINT& p);
  void LineTo(const FPOINT& p);
  // A line with the current pen.
  void DrawLine(const FPOINT& a, const FPOINT& b);
  // A line with the current pen in the given mix mode, which is restored.
  void DrawLineROP(const FPOINT& a, const FPOINT& b, int rop2);
  // A square of side size pixels whose top-left corner is the point's window
  // position minus size / 2 in both axes, filled with the current brush and
  // the raster operation; GdiFlush when asked, so that XOR marks show at once.
  void PatBltSquare(const FPOINT& p, int size, DWORD rop, bool flush);
  // A square of the pixel size centred on the point, painted in the colour.
  void PaintSquare(const FPOINT& p, int size, COLORREF colour);
  // A temporary marker at the point (an inverted 6-pixel square; drawing it
  // again takes it off), for following a path while it is worked out.
  void MarkPoint(const FPOINT& p) { PatBltSquare(p, 6, DSTINVERT, false); }

  // ---- Cursor, proximity, rectangles, polygons and invalidation.
  // The layout point under the mouse cursor.
  FPOINT GetCursorRealPos() const;
  // The layout distance of the pick proximity: trunc(factor x
  // "Globals.VecProx") pixels (default 7) along both axes, mapped back.
  float GetProximityDistance(float factor) const;
  // True when the window point lies in the square of side size pixels
  // centred on the layout point's window position (half side size / 2 in
  // integers, bounds inclusive).
  bool IsNearRealPoint(const FPOINT& p, int x, int y, int size) const;
  // Twins of MoveTo and LineTo on another device context.
  void MoveTo(HDC dc, const FPOINT& p) const;
  void LineTo(HDC dc, const FPOINT& p) const;
  // A line with a new pen and the mix mode, both restored after.
  void DrawLinePen(const FPOINT& a, const FPOINT& b, COLORREF colour, int style, int width,
                   int rop2);
  // A line with a black solid pen in R2_NOTXORPEN: drawing it twice erases.
  void DrawLineXor(const FPOINT& a, const FPOINT& b, int width);
  // The four sides as lines, from left-top clockwise back to it; a new pen
  // when colour is not CLR_INVALID, R2_NOTXORPEN with xor, and on the
  // shared display buffer's device context (when one is set) with sharedDC.
  void FrameRect(const FRECT& rect, bool xorMode, COLORREF colour, int style, bool sharedDC,
                 int width);
  void FrameRectByValue(FRECT rect, bool xorMode, COLORREF colour, int style, bool sharedDC,
                        int width) {
    FrameRect(rect, xorMode, colour, style, sharedDC, width);
  }
  // The normalised device rectangle as a closed five-point polyline with
  // the pen (the current one when null) and mix mode.
  void DrawRectPolyline(const FRECT& rect, HPEN pen, int rop2);
  // Fills the device rectangle with a solid brush, by PatBlt (PATCOPY) or
  // by Rectangle (outlined with the current pen); a rectangle less than
  // minSize pixels high becomes a minSize square around its centre.
  void FillRealRect(const FRECT& rect, COLORREF colour, bool patBlt, int minSize);
  // Inverts the area (PATINVERT) under the same minimum-size rule.
  void PatInvertRealRect(const FRECT& rect, int minSize);
  // Polygon and polyline through a table of 500 window points: 500 points
  // or more draw nothing.
  static constexpr int kMaxPolyPoints = 500;
  void FillPolygon(const FPOINT* points, int count, COLORREF colour);
  void DrawPolyline(const FPOINT* points, int count, bool xorMode);
  void InvalidateAll();
  void InvalidateDeviceRect(const RECT& rect);
  void InvalidateRealRect(const FRECT& rect, bool updateNow);
  // The device context FrameRect draws on with sharedDC: the layout
  // editor's main display buffer; null (the mapping's own) until set.
  static void SetSharedDisplayDC(HDC dc);

  // The bitmap rendering mode: 0 while the editor paints, 1 while
  // graphics are rendered into a bitmap (exports and the like), 100 while
  // images for reports are rendered.
  static int RenderToBitmapMode;
  // The window rectangle of the paint in progress, which the painters set:
  // drawing that lies wholly outside it may be skipped.
  static RECT UpdateRect;

  HWND GetWindow() const { return m_hWnd; }
  HDC GetDeviceContext() const { return m_hDC; }
  const FRECT& GetWorld() const { return m_World; }
  float GetXScale() const { return m_xScale; }
  float GetYScale() const { return m_yScale; }
  Gdiplus::Graphics* GetGraphics() const { return m_Graphics.get(); }

  // Fields, in the order the editor keeps them.
  HWND m_hWnd = nullptr;
  HDC m_hDC = nullptr;
  FRECT m_World;  // the shown part of the layout; top > bottom
  LONG m_DevLeft = 0;
  LONG m_DevTop = 0;
  DWORD m_DevWidth = 0;
  DWORD m_DevHeight = 0;
  RECT m_DevRect{0, 0, 0, 0};
  float m_xScale = 0;
  float m_yScale = 0;
  WORD m_ViewFlags = 0;

 private:
  // Pixels beyond the coordinate range stop at its ends instead of
  // wrapping, so a far-away point stays far away; no number maps to 0.
  static LONG ClampPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<LONG>(std::clamp(v, static_cast<double>(std::numeric_limits<LONG>::min()),
                                        static_cast<double>(std::numeric_limits<LONG>::max())));
  }

  // Shared by copies of the mapping; released with the last of them.
  std::shared_ptr<Gdiplus::Graphics> m_Graphics;
};
