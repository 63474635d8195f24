/*
 * Turns polygons, curves and wide pens into the pixel runs and points that get painted. A fill has
 * two steps sharing one ScanBuffers: the edges are collected and sorted by first row, then
 * ScanEdges walks them, relying on that order. FillPolygons does both, while CollectEdges does the
 * first step for callers that run ScanEdges themselves. Curves are flattened into points
 * beforehand, and StrokeOutline makes polygons that go through the same fill.
 */
#include "platform/gdi/GdiRaster.h"

#include <numbers>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiTypes.h"

namespace {

// This pair lets the templates below read either kind of shape by reference, without copying
// points.
const std::vector<PointD>& PointsOf(const Polygon2D& p) { return p; }
const std::vector<PointD>& PointsOf(const Figure2D& f) { return f.points; }

template <class Shapes>
void CollectShapeEdges(const Shapes& shapes, int rowTop, int rowBottom,
                       std::vector<ScanEdge>& edges) {
  edges.clear();
  for (const auto& shape : shapes) {
    const std::vector<PointD>& poly = PointsOf(shape);
    const std::size_t n = poly.size();
    // Fewer than three points enclose no area.
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      PointD a = poly[i];
      PointD b = poly[i + 1 < n ? i + 1 : 0];
      // A level edge crosses no row centre, and its slope would divide by zero.
      if (a.y == b.y) continue;
      int direction = 1;
      // Edges are stored from the upper end down; direction remembers the way they ran, which the
      // winding rule counts.
      if (a.y > b.y) {
        std::swap(a, b);
        direction = -1;
      }
      // Rows whose centre y + 0.5 lies in [a.y, b.y).
      int first = CeilToInt(a.y - 0.5);
      // An edge from y 1.5 to 4.2 gets first = 1 and end = 4, so rows 1 to 3. As the lower end is
      // left out, two edges meeting at a vertex never both count the same row.
      int end = CeilToInt(b.y - 0.5);
      // Only the row range is cut to the window. The edge keeps its true upper end, so its
      // crossings are the same whatever window is asked for.
      first = std::max(first, rowTop);
      end = std::min(end, rowBottom);
      if (first >= end) continue;
      edges.push_back({a.x, a.y, (b.x - a.x) / (b.y - a.y), first, end, direction});
    }
  }
  // Polygons have few edges, and std::sort sorts short ranges by insertion.
  std::sort(edges.begin(), edges.end(),
            [](const ScanEdge& p, const ScanEdge& q) { return p.rowFirst < q.rowFirst; });
}

template <class Shapes>
void FillShapes(const Shapes& shapes, bool winding, int rowTop, int rowBottom,
                std::vector<PixelSpan>& out) {
  // One set of buffers per thread keeps its capacity between fills.
  thread_local ScanBuffers scratch;
  ScanBuffers& buffers = scratch;
  CollectShapeEdges(shapes, rowTop, rowBottom, buffers.edges);
  // Runs already in out from before this call are never joined with new ones.
  const std::size_t first = out.size();
  ScanEdges(buffers, winding, [&out, first](int y, int x0, int x1) {
    // Runs that touch are joined: 0 to 5 followed by 5 to 9 on one row becomes 0 to 9.
    if (out.size() > first && out.back().y == y && out.back().x1 >= x0) {
      out.back().x1 = std::max(out.back().x1, x1);
    } else {
      out.push_back({y, x0, x1});
    }
  });
}

}  // namespace

void CollectEdges(const std::vector<Polygon2D>& polygons, int rowTop, int rowBottom,
                  ScanBuffers& buffers) {
  CollectShapeEdges(polygons, rowTop, rowBottom, buffers.edges);
}

void CollectEdges(const std::vector<Figure2D>& figures, int rowTop, int rowBottom,
                  ScanBuffers& buffers) {
  CollectShapeEdges(figures, rowTop, rowBottom, buffers.edges);
}

void FillPolygons(const std::vector<Polygon2D>& polygons, bool winding, int rowTop, int rowBottom,
                  std::vector<PixelSpan>& out) {
  FillShapes(polygons, winding, rowTop, rowBottom, out);
}

namespace {

// Halves the curve until each piece is nearly straight, then appends only the piece's end point,
// so neighbouring pieces do not repeat the point they share.
void FlattenBezierRecursive(PointD p0, PointD p1, PointD p2, PointD p3, int depth,
                            std::vector<PointD>& out) {
  // Flat enough when both control points lie within a quarter pixel of the chord.
  const double dx = p3.x - p0.x;
  const double dy = p3.y - p0.y;
  // The cross product is the control point's distance from the chord times the chord's length.
  const double d1 = std::fabs((p1.x - p3.x) * dy - (p1.y - p3.y) * dx);
  const double d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx);
  const double chord2 = dx * dx + dy * dy;
  bool flat;
  // With both ends in one place there is no chord to measure from, so the distance to p0 decides.
  if (chord2 < 1e-12) {
    flat =
        std::hypot(p1.x - p0.x, p1.y - p0.y) < 0.25 && std::hypot(p2.x - p0.x, p2.y - p0.y) < 0.25;
  } else {
    // Compares squares to avoid a root. For a chord of 10 and distances of 0.1 each, d1 + d2 = 2,
    // and 4 < 0.0625 * 100 = 6.25 counts as flat.
    flat = (d1 + d2) * (d1 + d2) < 0.0625 * chord2;
  }
  // The depth limit ends the recursion for any input, with at most 65536 points per curve.
  if (flat || depth >= 16) {
    out.push_back(p3);
    return;
  }
  // Repeated midpoints split the curve at its middle into two cubics that together trace exactly
  // the same curve.
  const PointD p01{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
  const PointD p12{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  const PointD p23{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  const PointD p012{(p01.x + p12.x) / 2, (p01.y + p12.y) / 2};
  const PointD p123{(p12.x + p23.x) / 2, (p12.y + p23.y) / 2};
  const PointD mid{(p012.x + p123.x) / 2, (p012.y + p123.y) / 2};
  FlattenBezierRecursive(p0, p01, p012, mid, depth + 1, out);
  FlattenBezierRecursive(mid, p123, p23, p3, depth + 1, out);
}

}  // namespace

void FlattenBezier(PointD p0, PointD p1, PointD p2, PointD p3, std::vector<PointD>& out) {
  FlattenBezierRecursive(p0, p1, p2, p3, 0, out);
}

void FlattenArc(double cx, double cy, double rx, double ry, double a0, double sweep,
                std::vector<PointD>& out) {
  const double r = std::max(std::fabs(rx), std::fabs(ry));
  // Chords short enough that the arc strays at most a quarter pixel from them.
  double step = r > 0.5 ? 2.0 * std::acos(std::max(-1.0, 1.0 - 0.25 / r)) : std::numbers::pi / 2;
  // The upper bound gives even tiny circles at least 16 chords, the lower one limits the point
  // count. Radius 100 gives a step of about 0.141, so a full turn takes 45 chords.
  step = std::clamp(step, 1e-3, std::numbers::pi / 8);
  // At least one chord, so a zero sweep appends the same point twice.
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
}

// Rebuilds the figures as a Qt path and lets Qt's stroker work out the outline with its caps,
// joins and dashes.
std::vector<Polygon2D> StrokeOutline(const std::vector<Figure2D>& figures,
                                     const StrokeStyle& style) {
  QPainterPath path;
  for (const Figure2D& f : figures) {
    if (f.points.empty()) continue;
    path.moveTo(f.points.front().x, f.points.front().y);
    for (std::size_t i = 1; i < f.points.size(); ++i) path.lineTo(f.points[i].x, f.points[i].y);
    if (f.closed) path.closeSubpath();
  }
  QPainterPathStroker stroker;
  stroker.setWidth(style.width);
  switch (style.cap) {
    case static_cast<int>(PS_ENDCAP_SQUARE):
      stroker.setCapStyle(Qt::SquareCap);
      break;
    case static_cast<int>(PS_ENDCAP_FLAT):
      stroker.setCapStyle(Qt::FlatCap);
      break;
    default:
      stroker.setCapStyle(Qt::RoundCap);
      break;
  }
  switch (style.join) {
    case static_cast<int>(PS_JOIN_BEVEL):
      stroker.setJoinStyle(Qt::BevelJoin);
      break;
    case static_cast<int>(PS_JOIN_MITER):
      // Past the miter limit the corner is beveled.
      stroker.setJoinStyle(Qt::SvgMiterJoin);
      break;
    default:
      stroker.setJoinStyle(Qt::RoundJoin);
      break;
  }
  // The stroker takes the same ratio of miter length to pen width.
  stroker.setMiterLimit(style.miterLimit);
  if (!style.dashes.empty()) {
    QList<qreal> pattern;
    // Zero lengths are raised slightly so that every entry stays positive.
    for (double d : style.dashes) pattern.append(std::max(d, 1e-3));
    // Dashes and gaps must come in pairs, so an odd list repeats its last entry: 3, 1, 2 becomes
    // 3, 1, 2, 2.
    if (pattern.size() % 2) pattern.append(pattern.back());
    stroker.setDashPattern(pattern);
  }
  const QPainterPath outline = stroker.createStroke(path);
  std::vector<Polygon2D> polygons;
  // Each subpath becomes its own polygon, with Qt turning round caps and joins into line points.
  for (const QPolygonF& poly : outline.toSubpathPolygons()) {
    Polygon2D p;
    p.reserve(poly.size());
    for (const QPointF& q : poly) p.push_back({q.x(), q.y()});
    polygons.push_back(std::move(p));
  }
  return polygons;
}
