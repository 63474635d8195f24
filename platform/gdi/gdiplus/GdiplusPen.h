// A pen of the anti-aliased drawing: colour with alpha, width, joins, caps,
// miter limit and dash style.
#pragma once

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

// Holds the settings of a stroke as plain values. The drawing code reads them at each stroke, so a
// change counts from the next one on. SetDashStyle and GetColor can answer InvalidParameter; the
// other methods that return a Status answer Ok. A pen made from a brush copies its colour at that
// moment and keeps no link to it.
class Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  // A pen on a brush: it strokes in the brush's colour.
  Pen(const Brush* brush, REAL width) : color_(brush->FillColor()), width_(width) {}

  Status SetColor(const Color& color) {
    color_ = color;
    return Ok;
  }
  Status GetColor(Color* color) const {
    if (!color) return InvalidParameter;
    *color = color_;
    return Ok;
  }
  Status SetWidth(REAL width) {
    width_ = width;
    return Ok;
  }
  REAL GetWidth() const { return width_; }
  Status SetLineJoin(LineJoin join) {
    join_ = join;
    return Ok;
  }
  LineJoin GetLineJoin() const { return join_; }
  Status SetMiterLimit(REAL limit) {
    // A limit below 1 is raised without an error: 0.5 is stored as 1.
    miterLimit_ = limit < 1.0f ? 1.0f : limit;
    return Ok;
  }
  REAL GetMiterLimit() const { return miterLimit_; }
  Status SetStartCap(LineCap cap) {
    startCap_ = cap;
    return Ok;
  }
  Status SetEndCap(LineCap cap) {
    endCap_ = cap;
    return Ok;
  }
  // The dash cap has no setter of its own and changes only here.
  Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
    startCap_ = startCap;
    endCap_ = endCap;
    dashCap_ = dashCap;
    return Ok;
  }
  LineCap GetStartCap() const { return startCap_; }
  LineCap GetEndCap() const { return endCap_; }
  Status SetDashStyle(DashStyle style) {
    // A pen has no field for a custom pattern, so that style is refused and the previous one
    // stays.
    if (style == DashStyleCustom) return InvalidParameter;
    dash_ = style;
    return Ok;
  }
  DashStyle GetDashStyle() const { return dash_; }

 private:
  Color color_;
  REAL width_;
  LineJoin join_ = LineJoinMiter;
  REAL miterLimit_ = 10.0f;
  LineCap startCap_ = LineCapFlat;
  LineCap endCap_ = LineCapFlat;
  DashCap dashCap_ = DashCapFlat;
  DashStyle dash_ = DashStyleSolid;
};

}  // namespace Gdiplus
