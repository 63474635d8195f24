// A path of the anti-aliased drawing: figures of lines and cubic Béziers,
// open or closed, with a fill mode.
#pragma once

#include <vector>

#include "platform/gdi/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class GraphicsPath {
 public:
  enum class Segment { Start, Line, Bezier };  // a Bézier point comes in threes
  struct Figure {
    std::vector<PointF> points;
    std::vector<Segment> kinds;
    bool closed = false;
  };

  explicit GraphicsPath(FillMode mode = FillModeAlternate) : fillMode_(mode) {}

  // Lines and Béziers join the current figure, a line from its last point
  // leading to their first point.
  Status AddLine(const PointF& a, const PointF& b);
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    return AddLine(PointF(x1, y1), PointF(x2, y2));
  }
  Status AddLines(const PointF* points, int count);
  Status AddLines(const Point* points, int count);
  Status AddBezier(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3);
  // Only the tests call it; defined in tests/support/probes.
  Status AddBeziers(const PointF* points, int count);
  // Closed figures of their own.
  Status AddPolygon(const PointF* points, int count);
  Status AddRectangle(const RectF& rect);
  // Only the tests call it; defined in tests/support/probes.
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);

  Status StartFigure();
  Status CloseFigure();
  Status Reset();
  Status SetFillMode(FillMode mode) {
    fillMode_ = mode;
    return Ok;
  }
  FillMode GetFillMode() const { return fillMode_; }
  const std::vector<Figure>& Figures() const { return figures_; }

 private:
  Figure& Current();
  void Join(const PointF& p);
  std::vector<Figure> figures_;
  bool figureStarted_ = false;
  FillMode fillMode_;
};

}  // namespace Gdiplus
