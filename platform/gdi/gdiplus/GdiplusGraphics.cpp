/*
 * Draws lines, polygons and paths on a device context by translating them to Qt. The public
 * drawing calls all end in Stroke or Fill, which get a painter from Ready, convert path and colour
 * with the ToQt overloads, draw, and report the changed area through Touch. Ready looks the DC up
 * from its handle at each call, so a Graphics that outlives its DC answers with a status. Each
 * call also leaves its result in last_.
 */
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/gdiplus/SurfacePainter.h"

namespace Gdiplus {

namespace {

QPainterPath ToQt(const GraphicsPath& path) {
  QPainterPath out;
  for (const GraphicsPath::Figure& f : path.Figures()) {
    if (f.points.empty()) continue;
    out.moveTo(f.points[0].X, f.points[0].Y);
    for (std::size_t i = 1; i < f.points.size(); ++i) {
      // A Bézier segment takes three entries, two control points and the end, and starts at the
      // point already reached. Skipping 2 here plus the loop's own step passes all three. With
      // fewer than three entries left, the points are joined by lines.
      if (f.kinds[i] == GraphicsPath::Segment::Bezier && i + 2 < f.points.size()) {
        out.cubicTo(f.points[i].X, f.points[i].Y, f.points[i + 1].X, f.points[i + 1].Y,
                    f.points[i + 2].X, f.points[i + 2].Y);
        i += 2;
      } else {
        out.lineTo(f.points[i].X, f.points[i].Y);
      }
    }
    if (f.closed) out.closeSubpath();
  }
  out.setFillRule(path.GetFillMode() == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  return out;
}

QColor ToQt(const Color& c) { return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA()); }

QPen ToQt(const Pen& pen, double deviceScale) {
  Color c;
  pen.GetColor(&c);
  QPen q(ToQt(c));
  // Lines thinner than a pixel are drawn one pixel wide.
  const double w = pen.GetWidth() * deviceScale;
  // The width is judged in device pixels but set in logical units: width 2 at scale 0.25 would be
  // half a pixel. A cosmetic pen ignores the painter's transform, which holds such a line at one
  // pixel.
  if (w <= 1.0) {
    q.setWidthF(1.0);
    q.setCosmetic(true);
  } else {
    q.setWidthF(pen.GetWidth());
  }
  switch (pen.GetLineJoin()) {
    case LineJoinBevel:
      q.setJoinStyle(Qt::BevelJoin);
      break;
    case LineJoinRound:
      q.setJoinStyle(Qt::RoundJoin);
      break;
    case LineJoinMiterClipped:
      q.setJoinStyle(Qt::SvgMiterJoin);
      break;
    default:
      q.setJoinStyle(Qt::MiterJoin);
      break;
  }
  q.setMiterLimit(pen.GetMiterLimit());
  // A QPen has one cap style for both ends, and the start cap decides it. Caps other than square
  // and round are drawn flat.
  switch (pen.GetStartCap()) {
    case LineCapSquare:
      q.setCapStyle(Qt::SquareCap);
      break;
    case LineCapRound:
      q.setCapStyle(Qt::RoundCap);
      break;
    default:
      q.setCapStyle(Qt::FlatCap);
      break;
  }
  // Qt takes dash lengths, stroke and gap in turn, in units of the pen width: {3, 1} at width 2
  // draws 6 and skips 2. The remaining styles stay solid.
  switch (pen.GetDashStyle()) {
    case DashStyleDash:
      q.setDashPattern({3, 1});
      break;
    case DashStyleDot:
      q.setDashPattern({1, 1});
      break;
    case DashStyleDashDot:
      q.setDashPattern({3, 1, 1, 1});
      break;
    case DashStyleDashDotDot:
      q.setDashPattern({3, 1, 1, 1, 1, 1});
      break;
    default:
      break;
  }
  return q;
}

}  // namespace

Graphics::Graphics(HDC hdc) : hdc_(hdc), painter_(std::make_unique<SurfacePainter>()) {
  // The constructor cannot return a status, so an unknown DC shows in GetLastStatus, and again in
  // the first drawing call.
  if (!DcFromHandle(hdc)) last_ = InvalidParameter;
}

// Defined here because the header only declares SurfacePainter, and unique_ptr needs the complete
// type to delete it.
Graphics::~Graphics() = default;

SurfacePainter* Graphics::Ready() {
  DeviceContextRecord* dc = DcFromHandle(hdc_);
  if (!dc) {
    // The DC has gone, so the painter is ended and not left on the surface it was using.
    painter_->End();
    last_ = InvalidParameter;
    return nullptr;
  }
  const bool antialias =
      smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
  const bool halfPixel =
      pixelOffset_ == PixelOffsetModeHalf || pixelOffset_ == PixelOffsetModeHighQuality;
  // The modes are passed at each call, so a changed smoothing mode counts from the next drawing
  // on.
  if (!painter_->Begin(dc, antialias, halfPixel)) {
    last_ = WrongState;
    return nullptr;
  }
  return painter_.get();
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode == SmoothingModeInvalid) return last_ = InvalidParameter;
  smoothing_ = mode;
  return last_ = Ok;
}

Status Graphics::Stroke(const Pen* pen, const GraphicsPath& path) {
  if (!pen) return last_ = InvalidParameter;
  SurfacePainter* p = Ready();
  if (!p) return last_;
  const QPainterPath qp = ToQt(path);
  const QPen qpen = ToQt(*pen, p->DeviceScale());
  p->Painter().strokePath(qp, qpen);
  // Strokes reach outside the path's bounds, and a sharp miter furthest. Width 2 with miter limit
  // 10 widens the reported area by 20 units on each side, a cosmetic pen by 1.
  const double grow = qpen.isCosmetic() ? 1.0 : qpen.widthF() * pen->GetMiterLimit();
  p->Touch(qp.boundingRect().adjusted(-grow, -grow, grow, grow));
  return last_ = Ok;
}

Status Graphics::Fill(const Brush* brush, const GraphicsPath& path) {
  if (!brush) return last_ = InvalidParameter;
  SurfacePainter* p = Ready();
  if (!p) return last_;
  const QPainterPath qp = ToQt(path);
  p->Painter().fillPath(qp, ToQt(brush->FillColor()));
  p->Touch(qp.boundingRect());
  return last_ = Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GraphicsPath path;
  path.AddLine(x1, y1, x2, y2);
  return Stroke(pen, path);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  // AddPolygon refuses null points and fewer than three, so a bad outline is reported before the
  // pen is looked at.
  if (path.AddPolygon(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
  GraphicsPath path(mode);
  if (path.AddPolygon(points, count) != Ok) return last_ = InvalidParameter;
  return Fill(brush, path);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  // Tested here because the path is dereferenced for the call; a null pen is left to Stroke.
  if (!path) return last_ = InvalidParameter;
  return Stroke(pen, *path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!path) return last_ = InvalidParameter;
  return Fill(brush, *path);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddRectangle(RectF(x, y, width, height));
  return Fill(brush, path);
}

}  // namespace Gdiplus
