// Scan conversion of the drawing layer: polygon fills with pixel-centre
// sampling, one-pixel lines with the end point left out, curve flattening and
// the outline of wide pens. All coordinates are device pixels.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/SpanRegion.h"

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

// An edge of the polygons being filled, as the scan converter walks it.
struct ScanEdge {
  double x0, y0;  // upper end (smaller y)
  double slope;   // dx / dy
  int rowFirst;   // first row whose centre lies on the edge
  int rowEnd;     // one past the last such row
  int direction;  // +1 downwards in the source polygon, -1 upwards
};

// Where an edge crosses the centre line of the row being scanned.
struct ScanCrossing {
  double x;
  int direction;
};

// Working memory of the scan converter. Whoever fills often keeps one, so
// that fills stop allocating once the buffers have grown.
struct ScanBuffers {
  std::vector<ScanEdge> edges;  // sorted by first row
  std::vector<int> active;      // indices into edges
  std::vector<ScanCrossing> crossings;
};

// Smallest integer not below v. std::ceil is a library call on processors
// without SSE4.1, and the scan converter calls this for every span end.
inline int CeilToInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}

// Replaces the edges in the buffers with those of the polygons (each
// implicitly closed; the points of open figures are closed too) that cross
// the centres of rows [rowTop, rowBottom), sorted by their first row.
void CollectEdges(const std::vector<Polygon2D>& polygons, int rowTop, int rowBottom,
                  ScanBuffers& buffers);
void CollectEdges(const std::vector<Figure2D>& figures, int rowTop, int rowBottom,
                  ScanBuffers& buffers);

// Scan-converts the collected edges with the alternate (even-odd) or winding
// rule and calls span(y, x0, x1) for each run of pixels x0 to x1 (exclusive)
// inside, row by row from the top and left to right within a row; runs of a
// row do not overlap. A pixel is inside when its centre (x + 0.5, y + 0.5)
// is; centres exactly on a left edge are inside, on a right edge outside, so
// shapes that share an edge never share a pixel. Edge crossings are found
// anew for every row from the edge's upper end, so no error builds up down a
// long edge, and a shared edge gives both its shapes the same crossings.
template <class SpanFunction>
void ScanEdges(ScanBuffers& buffers, bool winding, SpanFunction&& span) {
  const std::size_t edgeCount = buffers.edges.size();
  if (edgeCount == 0) return;
  // Every edge may be active at once: sized once here, no checks per row.
  if (buffers.active.size() < edgeCount) buffers.active.resize(edgeCount);
  if (buffers.crossings.size() < edgeCount) buffers.crossings.resize(edgeCount);
  const ScanEdge* edges = buffers.edges.data();
  int* active = buffers.active.data();
  ScanCrossing* crossings = buffers.crossings.data();
  std::size_t activeCount = 0;
  std::size_t next = 0;
  int y = edges[0].rowFirst;
  for (;;) {
    // Edges that end above this row leave; edges that start on it join.
    std::size_t keep = 0;
    for (std::size_t k = 0; k < activeCount; ++k) {
      if (edges[active[k]].rowEnd > y) active[keep++] = active[k];
    }
    activeCount = keep;
    while (next < edgeCount && edges[next].rowFirst <= y) {
      active[activeCount++] = static_cast<int>(next++);
    }
    if (activeCount == 0) {
      if (next == edgeCount) return;
      y = edges[next].rowFirst;
      continue;
    }
    // The same edges stay active down to the next row where one starts or ends.
    int stop = next < edgeCount ? edges[next].rowFirst : edges[active[0]].rowEnd;
    for (std::size_t k = 0; k < activeCount; ++k) stop = std::min(stop, edges[active[k]].rowEnd);
    if (activeCount == 2) {
      // Two crossings of closed outlines run in opposite directions, so the
      // pixels between them are inside under either rule.
      const ScanEdge& a = edges[active[0]];
      const ScanEdge& b = edges[active[1]];
      for (; y < stop; ++y) {
        const double yc = y + 0.5;
        double xa = a.x0 + (yc - a.y0) * a.slope;
        double xb = b.x0 + (yc - b.y0) * b.slope;
        if (xb < xa) std::swap(xa, xb);
        // Pixels whose centre x + 0.5 lies in [xa, xb).
        const int x0 = CeilToInt(xa - 0.5);
        const int x1 = CeilToInt(xb - 0.5);
        if (x0 < x1) span(y, x0, x1);
      }
      continue;
    }
    for (; y < stop; ++y) {
      const double yc = y + 0.5;
      for (std::size_t k = 0; k < activeCount; ++k) {
        const ScanEdge& e = edges[active[k]];
        crossings[k] = {e.x0 + (yc - e.y0) * e.slope, e.direction};
      }
      // Few crossings per row: insertion sort beats the general sort.
      for (std::size_t i = 1; i < activeCount; ++i) {
        const ScanCrossing c = crossings[i];
        std::size_t j = i;
        while (j > 0 && crossings[j - 1].x > c.x) {
          crossings[j] = crossings[j - 1];
          --j;
        }
        crossings[j] = c;
      }
      int count = 0;
      double spanStart = 0;
      for (std::size_t k = 0; k < activeCount; ++k) {
        const bool wasInside = winding ? count != 0 : (count & 1) != 0;
        count += winding ? crossings[k].direction : 1;
        const bool isInside = winding ? count != 0 : (count & 1) != 0;
        if (!wasInside && isInside) {
          spanStart = crossings[k].x;
        } else if (wasInside && !isInside) {
          const int x0 = CeilToInt(spanStart - 0.5);
          const int x1 = CeilToInt(crossings[k].x - 0.5);
          if (x0 < x1) span(y, x0, x1);
        }
      }
    }
  }
}

// Fills the polygons by the rules of ScanEdges and appends the runs to out,
// runs of a row that touch joined into one. Rows outside [rowTop, rowBottom)
// are skipped. Spans come out sorted by y then x.
void FillPolygons(const std::vector<Polygon2D>& polygons, bool winding, int rowTop, int rowBottom,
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
