#include "graphics/devicedata/GPCommandList.h"

#include <algorithm>

#include "geometry/device/RealWnd.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"

GPCommandList& TheGPCommandList() {
  static GPCommandList list;
  return list;
}

void GPCommandList::Draw(HDC dc, const CRealWnd& window) const {
  if (!dc || commands_.empty()) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::GraphicsPath path;
  Gdiplus::Color colour(255, 0, 0, 0);
  Gdiplus::PointF current, control1, control2;
  auto map = [&window](float x, float y) {
    const FPOINT p = window.RealToWindowF(FPOINT(x, y));
    return Gdiplus::PointF(p.x, p.y);
  };
  for (const GPCOMMAND& c : commands_) {
    const DWORD k = c.kind;
    if (k & GPCOMMAND::kStartPath) {
      path.Reset();
    } else if (k & GPCOMMAND::kClose) {
      path.CloseFigure();
    } else if (k & GPCOMMAND::kMoveTo) {
      path.StartFigure();
      current = map(c.x, c.y);
    } else if (k & GPCOMMAND::kLineTo) {
      const Gdiplus::PointF to = map(c.x, c.y);
      path.AddLine(current, to);
      current = to;
    } else if (k & GPCOMMAND::kBezierControl1) {
      control1 = map(c.x, c.y);
    } else if (k & GPCOMMAND::kBezierControl2) {
      control2 = map(c.x, c.y);
    } else if (k & GPCOMMAND::kBezierEnd) {
      const Gdiplus::PointF to = map(c.x, c.y);
      path.AddBezier(current, control1, control2, to);
      current = to;
    } else if (k & GPCOMMAND::kColor) {
      auto byte = [](float v) { return static_cast<BYTE>(std::clamp(v, 0.0f, 255.0f)); };
      colour = Gdiplus::Color(255, byte(c.x), byte(c.y), byte(c.z));
    } else if (k & GPCOMMAND::kFill) {
      Gdiplus::SolidBrush brush(colour);
      graphics.FillPath(&brush, &path);
    } else if (k & GPCOMMAND::kStroke) {
      Gdiplus::Pen pen(colour, 2.0f);
      graphics.DrawPath(&pen, &path);
    }
  }
}
