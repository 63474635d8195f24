/*
 * Flattens vector elements into a list of drawn points and markers, and later feeds the drawn ones
 * to the rasterizer. Building works in layout units and ends by recomputing the bounds; the device
 * transform is applied only when points are fetched, so it can change without a rebuild. The
 * DP_DRAWN flag decides throughout which points count.
 */
#include "raster/paths/DevicePointList.h"

#include <algorithm>
#include <cstring>

#include "geometry/GeometrySettings.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/windows/Timers.h"
#include "raster/paths/SubpixelCoord.h"

long g_RenderOnlyTime = 0;

bool DevicePointList::NextDrawnPoint(DevicePoint& out, std::size_t& index) {
  while (index < points.size()) {
    DevicePoint& p = points[index++];
    if (!(p.flags & DP_DRAWN)) continue;
    if (transformSet) {
      // The position is narrowed to float before the matrix is applied. With a scale of 256 and no
      // offset, x = 1.5 gives tx = 384, which is one and a half pixels. Without transformSet, tx
      // and ty go out as stored, zero for a newly made point.
      const double x = static_cast<float>(p.x);
      const double y = static_cast<float>(p.y);
      p.tx = static_cast<float>(matrix[0] * x + matrix[2] * y + matrix[4]);
      p.ty = static_cast<float>(matrix[1] * x + matrix[3] * y + matrix[5]);
    }
    out = p;
    return true;
  }
  return false;
}

void DevicePointList::AddToRasterizer(agg::rasterizer_scanline_aa<>& rasterizer) {
  const DWORD start = GetTickCount();
  rasterizer.reset();
  std::size_t index = 0;
  DevicePoint p;
  while (NextDrawnPoint(p, index)) {
    const int x = TruncToSubpixel(p.tx);
    const int y = TruncToSubpixel(p.ty);
    if (p.flags & DP_START) {
      rasterizer.move_to(x, y);
    } else {
      rasterizer.line_to(x, y);
    }
  }
  // The unsigned difference stays right when the tick counter wraps. The time is added to the
  // total, so it grows over calls until someone resets it.
  g_RenderOnlyTime += static_cast<long>(GetTickCount() - start);
}

namespace {

DevicePoint MakePoint(double x, double y, DWORD flags, const VEC& element) {
  DevicePoint p;
  p.x = x;
  p.y = y;
  p.flags = flags;
  static_assert(sizeof(VEC) >= 28, "an element holds its 28 stored bytes");
  // This copies raw memory, so the tail depends on the order of VEC's fields; the assertion checks
  // only the size.
  std::memcpy(p.tail, reinterpret_cast<const BYTE*>(&element) + 16, sizeof p.tail);
  return p;
}

}  // namespace

void DevicePointList::BuildFromVectors(VECLIST& vectors) {
  points.reserve(points.size() + static_cast<std::size_t>(vectors.GetCount()) * 10);
  // An index is kept because push_back may move the points; -1 means no loop has started.
  std::ptrdiff_t loopStart = -1;
  FPOINT start(0, 0);
  FPOINT previous(0, 0);
  for (VEC* v = vectors.GetNext(nullptr); v; v = vectors.GetNext(v)) {
    const DWORD f = v->flags;
    const DWORD kind = f & (VT_CCW | VT_CW);
    const FPOINT end = v->end;
    if (f & VT_END) {
      if (f & VT_START) continue;
      // The comparison is exact, so even a tiny gap marks the loop as open.
      if (loopStart >= 0 && (end.x != start.x || end.y != start.y))
        points[static_cast<std::size_t>(loopStart)].flags |= DP_OPENLOOP;
    }
    if (f & VT_START) {
      // The list is appended to, so the first start of a build can also mark the last point of an
      // earlier one.
      if (!points.empty()) points.back().flags |= DP_LOOPLAST;
      points.push_back(MakePoint(end.x, end.y, DP_DRAWN | DP_START | kind, *v));
      loopStart = static_cast<std::ptrdiff_t>(points.size() - 1);
      start = end;
    } else if (f & VT_LINE) {
      points.push_back(MakePoint(end.x, end.y, DP_DRAWN | DP_LINE | kind, *v));
    } else if (f & VT_ARC) {
      points.push_back(MakePoint(v->aux.x, v->aux.y, kind + DP_ARCCENTRE, *v));
      points.push_back(MakePoint(end.x, end.y, kind | DP_ARCEND, *v));
      ARC arc;
      // An element stores only its end, so the arc begins where the element before it ended.
      arc.InitFromPoints(previous, end, v->aux, v->GetSweep());
      const ARCPOLY poly(arc, 0, false);
      for (int i = 0; i < poly.count; ++i)
        points.push_back(
            MakePoint(poly.points[i].x, poly.points[i].y, DP_DRAWN | DP_LINE | kind, *v));
    } else if (f & VT_BEZIER) {
      const BEZ* bez = GetSharedBEZ(previous, *v);
      const int n = bez->ChordCount(GetBezMaxChords(), 0);
      for (const FPOINT& c : {bez->p1, bez->p2, bez->p3})
        points.push_back(MakePoint(c.x, c.y, kind | DP_BEZIER, *v));
      // A curve of n chords has n + 1 points: 8 chords need 9 places, and a count of 0 still gets
      // 2.
      std::vector<FPOINT> flat(static_cast<std::size_t>(std::max(n, 1)) + 1);
      const int written = bez->Flatten(n, flat.data());
      // Index 0 is the curve's start, which the element before has already added.
      for (int i = 1; i < written; ++i)
        points.push_back(MakePoint(flat[static_cast<std::size_t>(i)].x,
                                   flat[static_cast<std::size_t>(i)].y, DP_DRAWN | DP_LINE | kind,
                                   *v));
    }
    // Every element not skipped above moves this on, whether or not it added points.
    previous = end;
  }
  RecalcBounds();
}

void DevicePointList::RecalcBounds() {
  bounds = FRECT();
  bool first = true;
  for (const DevicePoint& p : points) {
    // Markers are left out because Bezier controls and arc centres can lie well outside the drawn
    // shape.
    if (!(p.flags & DP_DRAWN)) continue;
    const auto x = static_cast<float>(p.x);
    const auto y = static_cast<float>(p.y);
    // The first drawn point sets all four sides. Starting from the zero rectangle would pull the
    // origin in: points (5,5) and (9,7) must give left 5, not 0.
    if (first) {
      bounds.InitLBRT(x, y, x, y);
      first = false;
      continue;
    }
    bounds.left = std::min(bounds.left, x);
    bounds.right = std::max(bounds.right, x);
    bounds.bottom = std::min(bounds.bottom, y);
    bounds.top = std::max(bounds.top, y);
  }
}
