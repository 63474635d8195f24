#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <cmath>

#include "platform/gdi/DeviceContextRecord.h"

namespace Gdiplus {

namespace {

QPainterPath ToQt(const GraphicsPath& path) {
  QPainterPath out;
  for (const GraphicsPath::Figure& f : path.Figures()) {
    if (f.points.empty()) continue;
    out.moveTo(f.points[0].X, f.points[0].Y);
    for (std::size_t i = 1; i < f.points.size(); ++i) {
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

// A painter over the DC's pixels for one drawing call, set up with the DC's
// mapping, clip region and row order.
struct Graphics::Painter {
  Painter(DeviceContextRecord* dc, SmoothingMode smoothing, PixelOffsetMode offset) : dc_(dc) {
    PixelSurface* s = dc->Surface();
    if (!s || (s->BitsPerPixel() != 32 && s->BitsPerPixel() != 24)) return;
    // The image runs over the memory in memory order; bottom-up rows are
    // turned round by the transform.
    image_ = QImage(s->Bits(), s->Width(), s->Height(), s->BytesPerRow(),
                    s->BitsPerPixel() == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    height_ = s->Height();
    bottomUp_ = !s->TopDown();
    painter_.begin(&image_);
    if (dc->St().hasClip) {
      QRegion clip;
      for (const SpanRegion::Band& band : dc->St().clip.Bands()) {
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
          const int top = bottomUp_ ? height_ - band.bottom : band.top;
          clip += QRect(band.xs[i], top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
        }
      }
      painter_.setClipRegion(clip);
    }
    QTransform t;
    if (bottomUp_) t = QTransform(1, 0, 0, -1, 0, height_);
    // Pixel centres lie on whole coordinates unless the half-pixel offset is asked for.
    if (offset != PixelOffsetModeHalf && offset != PixelOffsetModeHighQuality)
      t.translate(0.5, 0.5);
    const DeviceContextRecord::State& st = dc->St();
    const double sx = dc->ScaleX(), sy = dc->ScaleY();
    t = QTransform(sx, 0, 0, sy, st.viewportOrg.x - st.windowOrg.x * sx,
                   st.viewportOrg.y - st.windowOrg.y * sy) *
        t;
    painter_.setTransform(t);
    painter_.setRenderHint(QPainter::Antialiasing, smoothing == SmoothingModeAntiAlias ||
                                                       smoothing == SmoothingModeHighQuality);
  }
  ~Painter() {
    if (!painter_.isActive()) return;
    painter_.end();
    // Tell the DC what changed, in device rows.
    if (dirty_.isValid()) {
      const QRect r = dirty_.toAlignedRect().adjusted(-2, -2, 2, 2);
      const int top = bottomUp_ ? height_ - r.bottom() - 1 : r.top();
      dc_->Touch(r.left(), top, r.right() + 1, top + r.height());
    }
  }
  bool Ready() const { return painter_.isActive(); }
  void Changed(const QRectF& logical) {
    dirty_ = dirty_.united(painter_.transform().mapRect(logical));
  }
  double DeviceScale() const { return std::sqrt(std::fabs(dc_->ScaleX() * dc_->ScaleY())); }

  DeviceContextRecord* dc_;
  QImage image_;
  QPainter painter_;
  QRectF dirty_;
  int height_ = 0;
  bool bottomUp_ = false;
};

Graphics::Graphics(HDC hdc) : hdc_(hdc) {
  if (!DcFromHandle(hdc)) last_ = InvalidParameter;
}

Graphics::~Graphics() = default;

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode == SmoothingModeInvalid) return last_ = InvalidParameter;
  smoothing_ = mode;
  return last_ = Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (mode == PixelOffsetModeInvalid) return last_ = InvalidParameter;
  pixelOffset_ = mode;
  return last_ = Ok;
}

Status Graphics::Stroke(const Pen* pen, const GraphicsPath& path) {
  DeviceContextRecord* dc = DcFromHandle(hdc_);
  if (!dc || !pen) return last_ = InvalidParameter;
  Painter p(dc, smoothing_, pixelOffset_);
  if (!p.Ready()) return last_ = WrongState;
  const QPainterPath qp = ToQt(path);
  const QPen qpen = ToQt(*pen, p.DeviceScale());
  p.painter_.strokePath(qp, qpen);
  const double grow = qpen.isCosmetic() ? 1.0 : qpen.widthF() * pen->GetMiterLimit();
  p.Changed(qp.boundingRect().adjusted(-grow, -grow, grow, grow));
  return last_ = Ok;
}

Status Graphics::Fill(const Brush* brush, const GraphicsPath& path) {
  DeviceContextRecord* dc = DcFromHandle(hdc_);
  if (!dc || !brush) return last_ = InvalidParameter;
  Painter p(dc, smoothing_, pixelOffset_);
  if (!p.Ready()) return last_ = WrongState;
  const QPainterPath qp = ToQt(path);
  p.painter_.fillPath(qp, ToQt(brush->FillColor()));
  p.Changed(qp.boundingRect());
  return last_ = Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GraphicsPath path;
  path.AddLine(x1, y1, x2, y2);
  return Stroke(pen, path);
}

Status Graphics::DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
  return DrawLine(pen, a.X, a.Y, b.X, b.Y);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  if (count < 2 || path.AddLines(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, int count) {
  GraphicsPath path;
  if (count < 2 || path.AddLines(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p0, const PointF& p1, const PointF& p2,
                            const PointF& p3) {
  GraphicsPath path;
  path.AddBezier(p0, p1, p2, p3);
  return Stroke(pen, path);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  if (path.AddBeziers(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  if (path.AddPolygon(points, count) != Ok) return last_ = InvalidParameter;
  return Stroke(pen, path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
  GraphicsPath path(mode);
  if (path.AddPolygon(points, count) != Ok) return last_ = InvalidParameter;
  return Fill(brush, path);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, int count, FillMode mode) {
  GraphicsPath path(mode);
  if (path.AddPolygon(points, count) != Ok) return last_ = InvalidParameter;
  return Fill(brush, path);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!path) return last_ = InvalidParameter;
  return Stroke(pen, *path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!path) return last_ = InvalidParameter;
  return Fill(brush, *path);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddEllipse(x, y, width, height);
  return Stroke(pen, path);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddEllipse(x, y, width, height);
  return Fill(brush, path);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddRectangle(RectF(x, y, width, height));
  return Stroke(pen, path);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  GraphicsPath path;
  path.AddRectangle(RectF(x, y, width, height));
  return Fill(brush, path);
}

}  // namespace Gdiplus
