/*
 * Turns device points into one GDI+ path and strokes it in a single call, so that neighbouring
 * segments are joined rather than drawn as separate lines.
 */
#include "geometry/device/PolylineGdiPlus.h"

#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"

void DrawPolylineGdiPlus(Gdiplus::Graphics* graphics, const POINT* points, int count, float width,
                         COLORREF colour) {
  if (!graphics || !points || count <= 0) return;
  // This setting stays on the caller's graphics object after the return.
  graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Color color;
  color.SetFromCOLORREF(colour);
  Gdiplus::SolidBrush brush(color);
  Gdiplus::Pen pen(&brush, width);
  pen.SetMiterLimit(3.0f);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  Gdiplus::GraphicsPath path;
  // Each AddLine starts where the last ended, keeping one figure; a count of 1 adds nothing.
  for (int i = 0; i + 1 < count; ++i)
    path.AddLine(static_cast<Gdiplus::REAL>(points[i].x), static_cast<Gdiplus::REAL>(points[i].y),
                 static_cast<Gdiplus::REAL>(points[i + 1].x),
                 static_cast<Gdiplus::REAL>(points[i + 1].y));
  graphics->DrawPath(&pen, &path);
}
