/*
 * Builds pixel regions, combines them and maintains the clip region in a device context's state.
 * Handles are resolved through the registry by kind, so a handle that is not a live region comes
 * back as null and the call reports failure. The clip functions turn their input into a SpanRegion
 * and end in CombineClip, which writes the state's clip shape and its hasClip flag together. A
 * clip shape is a copy and keeps no tie to the region object it came from.
 */
#include "platform/gdi/GdiRegions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/RegionObject.h"

namespace {

GdiObjectRegistry& Reg() { return GdiObjectRegistry::Instance(); }

RegionObject* Rgn(HRGN h) { return Reg().Find<RegionObject>(h, GdiKind::Region); }

// The new object is reachable only through the registry entry, so the returned handle is what the
// caller must keep.
HRGN NewRegion(SpanRegion&& shape) {
  auto* r = new RegionObject;
  r->shape = std::move(shape);
  return Reg().Add(r, GdiKind::Region);
}

SpanRegion PolygonShape(const std::vector<Polygon2D>& polygons, int fillMode) {
  std::vector<PixelSpan> spans;
  // The limits are half the int range each, so the result is not cut to a surface, and their
  // distance, 1073741823 + 1073741824 = 2147483647, still fits an int.
  FillPolygons(polygons, fillMode == WINDING, INT_MIN / 2, INT_MAX / 2, spans);
  return SpanRegion::FromSortedSpans(spans);
}

// RGN_COPY is not mapped and gives false with op left unset, so callers deal with copying first.
bool ToOp(int mode, SpanRegion::Op* op) {
  switch (mode) {
    case RGN_AND:
      *op = SpanRegion::Op::And;
      return true;
    case RGN_OR:
      *op = SpanRegion::Op::Or;
      return true;
    case RGN_XOR:
      *op = SpanRegion::Op::Xor;
      return true;
    case RGN_DIFF:
      *op = SpanRegion::Op::Diff;
      return true;
    default:
      return false;
  }
}

// Applies a combination to the DC's clip region.
int CombineClip(DeviceContextRecord* dc, const SpanRegion* shape, int mode) {
  DeviceContextRecord::State& st = dc->St();
  if (mode == RGN_COPY) {
    if (shape) {
      st.clip = *shape;
      st.hasClip = true;
    } else {
      st.clip = SpanRegion();
      // An empty clip with hasClip true hides everything; hasClip false means no clipping at all.
      // The shape alone cannot tell the two apart.
      st.hasClip = false;
      return SIMPLEREGION;
    }
    return st.clip.Complexity();
  }
  SpanRegion::Op op;
  // Checked before the state is touched, so a refused call leaves the old clip in force.
  if (!shape || !ToOp(mode, &op)) return ERROR;
  SpanRegion current = st.clip;
  // Without this start value an AND would meet an empty shape and clip everything away. On a 100 x
  // 50 surface, RGN_DIFF with the rectangle 0,0,10,10 leaves the surface minus that corner.
  if (!st.hasClip) {
    PixelSurface* s = dc->Surface();
    int w = 0, h = 0;
    // A device without pixels (a printer's page) is as large as it says.
    if (!s && dc->Target() && dc->Target()->DeviceCaps(HORZRES, &w) &&
        dc->Target()->DeviceCaps(VERTRES, &h))
      current = SpanRegion::FromRect(0, 0, w, h);
    else
      current = s ? SpanRegion::FromRect(0, 0, s->Width(), s->Height()) : SpanRegion();
  }
  st.clip = SpanRegion::Combine(current, *shape, op);
  st.hasClip = true;
  return st.clip.Complexity();
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(SpanRegion::FromRect(left, top, right, bottom));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1 || (fillMode != ALTERNATE && fillMode != WINDING))
    return nullptr;
  std::vector<Polygon2D> polys;
  // Runs on across the polygons: counts {3, 4} take points 0 to 2 and then 3 to 6.
  std::size_t k = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return nullptr;
    Polygon2D p;
    for (int j = 0; j < counts[i]; ++j, ++k)
      p.push_back({double(points[k].x), double(points[k].y)});
    polys.push_back(std::move(p));
  }
  // All outlines go into one fill, so the fill mode judges them together and not one by one.
  return NewRegion(PolygonShape(polys, fillMode));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  RegionObject* d = Rgn(destination);
  RegionObject* a = Rgn(source1);
  if (!d || !a) return ERROR;
  // A copy ignores source2, which may therefore be null; the other modes need both sources.
  if (mode == RGN_COPY) {
    d->shape = a->shape;
    return d->shape.Complexity();
  }
  RegionObject* b = Rgn(source2);
  SpanRegion::Op op;
  if (!b || !ToOp(mode, &op)) return ERROR;
  d->shape = SpanRegion::Combine(a->shape, b->shape, op);
  return d->shape.Complexity();
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
  RegionObject* a = Rgn(region1);
  RegionObject* b = Rgn(region2);
  return a && b && a->shape == b->shape ? TRUE : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return ERROR;
  RegionObject* r = Rgn(region);
  // A bad handle must stop here: passed on as null with RGN_COPY it would remove the clipping.
  if (region && !r) return ERROR;
  return CombineClip(dc, r ? &r->shape : nullptr, mode);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return ERROR;
  // The corners are mapped to device pixels first and then rounded to the nearest pixel, halves
  // away from zero: 10.5 becomes 11.
  const PointD a = dc->ToDevice(left, top);
  const PointD b = dc->ToDevice(right, bottom);
  const SpanRegion rect =
      SpanRegion::FromRect(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                           static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
  return CombineClip(dc, &rect, RGN_AND);
}

BOOL SelectClipPath(HDC hdc, int mode) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !dc->St().path.complete) return FALSE;
  // Relies on the RGN_ modes being consecutive, from RGN_AND = 1 to RGN_COPY = 5.
  if (mode < RGN_AND || mode > RGN_COPY) return FALSE;
  if (dc->recorder)
    dc->recorder->ClipPath(dc->St().path.figures, dc->St().polyFillMode == WINDING, mode);
  std::vector<Polygon2D> polygons;
  // The points are copied out before the next statement resets the path that owns them; the
  // recorder above needs them in place too.
  for (const Figure2D& f : dc->St().path.figures) polygons.push_back(f.points);
  dc->St().path = DeviceContextRecord::Path{};
  const SpanRegion shape = PolygonShape(polygons, dc->St().polyFillMode);
  return CombineClip(dc, &shape, mode) != ERROR ? TRUE : FALSE;
}

