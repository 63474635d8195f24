// Scan conversion of the drawing layer: polygon fills with pixel-centre
// sampling, one-pixel lines with the end point left out, curve flattening and
// the outline of wide pens. All coordinates are device pixels.
#pragma once

#include <cstdlib>
#include <vector>

#include "platform/SpanRegion.h"

struct PointD {
  double x;
  double y;
};

using Polygon2D = std::vector<PointD>;

// A figure of a path or a polyline: its points and whether it is closed.
struct Figure2D {
  std::vector<PointD> points;
  bool closed = false;
};

// Fills the polygons (each implicitly closed) with the alternate (even-odd)
// or winding rule. A pixel is inside when its centre (x + 0.5, y + 0.5) is;
// centres exactly on a left edge are inside, on a right edge outside, so
// shapes that share an edge never share a pixel. Rows outside
// [rowTop, rowBottom) are skipped. Spans come out sorted by y then x.
void FillPolygons(const std::vector<Polygon2D>& polygons, bool winding, int rowTop, int rowBottom,
                  std::vector<PixelSpan>& out);
// The same for the points of figures (open ones are closed for the fill).
void FillPolygons(const std::vector<Figure2D>& figures, bool winding, int rowTop, int rowBottom,
                  std::vector<PixelSpan>& out);

// Calls f(x, y) for each pixel of the one-pixel line from (x0, y0) to
// (x1, y1): the start pixel is lit, the end pixel only with includeLast.
// The minor coordinate is rounded from the exact line, halves away from the
// start, so horizontal, vertical and 45-degree lines are exact.
template <class F>
void ForEachLinePixel(int x0, int y0, int x1, int y1, bool includeLast, F&& f) {
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1;
  const int sy = y1 >= y0 ? 1 : -1;
  if (dx == 0 && dy == 0) {
    if (includeLast) f(x0, y0);
    return;
  }
  if (dx >= dy) {
    const int n = includeLast ? dx + 1 : dx;
    const long long twoDx = 2LL * dx;
    for (int i = 0; i < n; ++i) {
      const int minor = static_cast<int>((2LL * i * dy + dx) / twoDx);
      f(x0 + sx * i, y0 + sy * minor);
    }
  } else {
    const int n = includeLast ? dy + 1 : dy;
    const long long twoDy = 2LL * dy;
    for (int i = 0; i < n; ++i) {
      const int minor = static_cast<int>((2LL * i * dx + dy) / twoDy);
      f(x0 + sx * minor, y0 + sy * i);
    }
  }
}

// Appends the cubic Bézier from p0 through p1, p2 to p3 as line points
// (p0 left out, p3 last), flat to a quarter pixel.
void FlattenBezier(PointD p0, PointD p1, PointD p2, PointD p3, std::vector<PointD>& out);

// Appends points of the elliptical arc about (cx, cy) with radii rx, ry from
// angle a0 over the sweep (radians, counterclockwise on the screen for a
// positive sweep, y pointing down); the first point is included.
void FlattenArc(double cx, double cy, double rx, double ry, double a0, double sweep,
                std::vector<PointD>& out);

// Wide pen geometry for StrokeOutline.
struct StrokeStyle {
  double width = 1.0;
  int cap = 0;   // PS_ENDCAP_* value
  int join = 0;  // PS_JOIN_* value
  double miterLimit = 10.0;
  std::vector<double> dashes;  // on, off, ... in multiples of the width; empty: solid
};

// The area a wide pen covers along the figures, as polygons to fill with the
// winding rule.
std::vector<Polygon2D> StrokeOutline(const std::vector<Figure2D>& figures,
                                     const StrokeStyle& style);
