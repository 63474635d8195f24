/*
 * Builds figures from two vectors kept in step: the points, and the kind of segment leading to
 * each. Lines and curves enter through Join, which opens a figure or links to the current one.
 * StartFigure and CloseFigure lower figureStarted_, and the next point then opens a new figure.
 */
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"

#include <cmath>

namespace Gdiplus {

GraphicsPath::Figure& GraphicsPath::Current() {
  if (!figureStarted_ || figures_.empty()) {
    figures_.emplace_back();
    figureStarted_ = true;
  }
  return figures_.back();
}

void GraphicsPath::Join(const PointF& p) {
  Figure& f = Current();
  if (f.points.empty()) {
    f.points.push_back(p);
    f.kinds.push_back(Segment::Start);
  } else if (f.points.back().X != p.X || f.points.back().Y != p.Y) {
    f.points.push_back(p);
    f.kinds.push_back(Segment::Line);
  }
}

Status GraphicsPath::AddLine(const PointF& a, const PointF& b) {
  Join(a);
  Figure& f = Current();
  f.points.push_back(b);
  f.kinds.push_back(Segment::Line);
  return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, int count) {
  if (!points || count < 1) return InvalidParameter;
  Join(points[0]);
  Figure& f = Current();
  for (int i = 1; i < count; ++i) {
    f.points.push_back(points[i]);
    f.kinds.push_back(Segment::Line);
  }
  return Ok;
}

Status GraphicsPath::AddLines(const Point* points, int count) {
  if (!points || count < 1) return InvalidParameter;
  std::vector<PointF> p;
  for (int i = 0; i < count; ++i)
    p.emplace_back(static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y));
  return AddLines(p.data(), count);
}

Status GraphicsPath::AddBezier(const PointF& p0, const PointF& p1, const PointF& p2,
                               const PointF& p3) {
  Join(p0);
  Figure& f = Current();
  for (const PointF& p : {p1, p2, p3}) {
    f.points.push_back(p);
    f.kinds.push_back(Segment::Bezier);
  }
  return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, int count) {
  if (!points || count < 3) return InvalidParameter;
  // Keeps the polygon from being tied by a line to a figure still open.
  StartFigure();
  AddLines(points, count);
  return CloseFigure();
}

Status GraphicsPath::AddRectangle(const RectF& r) {
  const PointF p[4] = {
      {r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
  return AddPolygon(p, 4);
}

Status GraphicsPath::StartFigure() {
  figureStarted_ = false;
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  // Without a started figure the last one stored is an earlier one, which must keep its own open
  // or closed state.
  if (figureStarted_ && !figures_.empty()) figures_.back().closed = true;
  figureStarted_ = false;
  return Ok;
}

Status GraphicsPath::Reset() {
  figures_.clear();
  figureStarted_ = false;
  // The fill mode returns to alternate too, whatever the constructor was given.
  fillMode_ = FillModeAlternate;
  return Ok;
}

}  // namespace Gdiplus
