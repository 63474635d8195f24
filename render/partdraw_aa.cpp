// Anti-aliased drawing of PolyDraw lists through the GDI+ layer: the
// filled drawing's batches and the outline drawing's loops in the
// anti-aliased display mode. The point list becomes one path of the
// alternate fill rule; the pen is the caller's and the fill a solid brush.
#include "bitmaps/Color6.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "render/partdraw.h"

namespace {

bool SamePoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b) {
  return a.X == b.X && a.Y == b.Y;
}

// The path of the list. A figure whose current point is back at its
// start is closed when the next move-to comes; the close flag closes at
// once; a Bezier point without two successors adds nothing.
void BuildPath(Gdiplus::GraphicsPath& path, const Gdiplus::PointF* points, const BYTE* types,
               int count) {
  bool open = false;
  Gdiplus::PointF start;
  Gdiplus::PointF current;
  for (int i = 0; i < count; ++i) {
    const Gdiplus::PointF p = points[i];
    const BYTE type = types[i];
    const bool close = (type & PT_CLOSEFIGURE) != 0;
    const BYTE base = static_cast<BYTE>(type & ~PT_CLOSEFIGURE);
    if (base == PT_MOVETO) {
      if (open && SamePoint(current, start)) path.CloseFigure();
      path.StartFigure();
      start = p;
      current = p;
      open = true;
    } else if (base == PT_LINETO) {
      path.AddLine(current, p);
      current = p;
    } else if (base == PT_BEZIERTO) {
      if (i + 2 < count) {
        path.AddBezier(current, p, points[i + 1], points[i + 2]);
        current = points[i + 2];
        i += 2;
      }
    }
    if (close) path.CloseFigure();
  }
}

}  // namespace

void PolyDrawStrokeAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types,
                      const Gdiplus::Pen* pen, int count) {
  if (count <= 0 || !pen) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
  BuildPath(path, points, types, count);
  graphics.DrawPath(pen, &path);
}

void PolyDrawFillAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types, const CColor6& fill,
                    int count, const Gdiplus::Pen* pen, bool strokeFirst) {
  if (count <= 0) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  // The alternate rule, whatever the context's polygon fill mode says.
  Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
  BuildPath(path, points, types, count);
  if (pen && strokeFirst) graphics.DrawPath(pen, &path);
  if (fill.IsSet()) {
    const COLORREF c = fill.ToCOLORREF();
    const Gdiplus::SolidBrush brush(Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c)));
    graphics.FillPath(&brush, &path);
  }
  if (pen && !strokeFirst) graphics.DrawPath(pen, &path);
}

void PolyPolyDrawFillAA(CGraphic& graphic, HDC dc, const Gdiplus::PointF* points, const BYTE* types,
                        const int* counts, const CColor6& fill, int loops,
                        const Gdiplus::Pen* pen) {
  int total = 0;
  for (int i = 0; i < loops; ++i) total += counts[i];
  PolyDrawFillAA(dc, points, types, fill, total, pen, (graphic.Flags3 & PF3_STROKEFIRST) != 0);
}

int CGraphic::FillLoopsAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types,
                          const int* counts, int loops, const Gdiplus::Pen* pen,
                          const CColor6& fill) {
  if (loops <= 0) return 1;
  const int mode =
      SetPolyFillMode(dc, (Type2 & EO2_WINDINGFILL) ? WINDING : GetGlobalPolyFillMode());
  PolyPolyDrawFillAA(*this, dc, points, types, counts, fill, loops, pen);
  SetPolyFillMode(dc, mode);
  return 1;
}
