/*
 * Flattens a graphic's vector list into flagged chord points and works out the transforms and
 * bounds for them. The items stay in the graphic's own units; placement and device mapping live in
 * the two affines alone. SetDeviceTransform starts from graphicTransform, so SetGraphicTransform
 * has to run first, and CalcChordBounds reads whatever BuildFromVectors left in items.
 */
#include "raster/paths/GPath.h"

#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "raster/paths/GraphicMatrix.h"

void GPath::BuildFromVectors(VECLIST& vectors) {
  items.clear();
  const auto add = [this](std::uint32_t flags, const FPOINT& p, DWORD vectorFlags) {
    items.push_back(GPathItem{kGPathChordPoint | flags, p.x, p.y, vectorFlags});
  };
  FPOINT at(0, 0);
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
    if (v->IsStart()) {
      add(kGPathContourStart, v->end, v->flags);
    } else if (v->flags & (VT_ARC | VT_BEZIER)) {
      // A curve's chords, from the point before it, each marked with the
      // curve's own flags.
      VECLIST curve;
      // The curve is flattened in a list of its own, opened by a start at the previous end point,
      // because its shape depends on where it begins.
      curve.AddVec(VEC(VT_START, at.x, at.y));
      VEC element = *v;
      // The end mark is cleared on the copy only; the items take v->flags, which still carry it.
      element.flags &= ~VT_END;
      curve.AddVec(element);
      LIST* chords = curve.ToPolyline(0);
      auto* n = chords ? static_cast<PLNODE*>(chords->GetFirst()) : nullptr;
      // The first node is the curve's start point, already present as the previous element's end,
      // so the walk begins at the second.
      for (n = n ? static_cast<PLNODE*>(chords->GetNext(n)) : nullptr; n;
           n = static_cast<PLNODE*>(chords->GetNext(n)))
        add(0, n->pt, v->flags);
      LIST::Destroy(chords);
    } else {
      add(0, v->end, v->flags);
    }
    at = v->end;
  }
}

void GPath::SetGraphicTransform(const CBaseGraphic& graphic) {
  GraphicMatrix matrix;
  graphicTransform = MakeGraphicAffine(matrix, graphic).affine;
}

bool GPath::SetDeviceTransform(const GPathSurface& surface) {
  TraceMsg("SetDeviceTransform: Dev Org %d %d  Dev Size %d x %d   DevRealScale.x %.3f",
           surface.orgX, surface.orgY, surface.width, surface.height, surface.realScaleX);
  TraceMsg("World: %.3f %.3f %.3f %.3f", surface.world.left, surface.world.top, surface.world.right,
           surface.world.bottom);
  // Each product is applied after the ones before it, so the order matters. With world top 10, y
  // scale 2 and orgY 5, a layout y of 4 becomes -4, then 6, 12 and 17 pixels, and 4352 in 1/256
  // pixels.
  deviceTransform = graphicTransform;
  deviceTransform *= agg::trans_affine_scaling(1, -1);
  deviceTransform *= agg::trans_affine_translation(-surface.world.left, surface.world.top);
  deviceTransform *= agg::trans_affine_scaling(surface.realScaleX, surface.realScaleY);
  deviceTransform *= agg::trans_affine_translation(surface.orgX, surface.orgY);
  deviceTransform *= agg::trans_affine_scaling(256, 256);
  differs = !deviceTransform.is_equal(referenceTransform, 1e-14);
  return differs;
}

FRECT GPath::CalcChordBounds() {
  FRECT r;
  for (const GPathItem& item : items) {
    if (!(item.flags & kGPathChordPoint)) continue;
    const auto x = static_cast<float>(item.x);
    const auto y = static_cast<float>(item.y);
    // A rectangle still all zero starts at the point (so a first point at
    // the origin leaves it zero and the next one starts it).
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
      r.left = r.right = x;
      r.top = r.bottom = y;
      continue;
    }
    if (x < r.left) r.left = x;
    if (x > r.right) r.right = x;
    // Top is the larger y here, since y runs upward in the graphic's units.
    if (y > r.top) r.top = y;
    if (y < r.bottom) r.bottom = y;
  }
  bounds = r;
  return r;
}
