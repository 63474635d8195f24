#include "tools/BorderBuilder.h"

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

void BorderHook(CGraphic& part, float /*axis*/, float cx, float cy) {
  RecalcBorderFour(part, cx, cy);
}

}  // namespace

FRECT RecalcBorderFour(CGraphic& graphic, float cx, float cy, float thickness) {
  FRECT empty;
  empty.InitLBRT(0, 0, 0, 0);
  if (!graphic.Vecs || !graphic.Vecs->FindSharpTurn()) {
    DebugOutFmt(8, "No OMD");
    return empty;
  }
  // The corner piece in layout units, through the graphic's transform.
  VECLIST* normalized = VECLIST::NewResultList();
  graphic.CopyNormalizedVectors(*normalized, true);
  VECLIST* w = VECLIST::NewResultList();
  for (VEC* v = normalized->GetFirst(); v; v = normalized->GetNext(v)) {
    w->AddVec(*v);
    if (v->flags & VT_SHARP_TURN) break;
  }
  VECLIST::Destroy(normalized);
  DebugOutFmt(8, "Scale = %s", FormatUnitsRing(graphic.scale, false));
  graphic.scale = graphic.xScale = 1;
  graphic.Rotation = graphic.Italic = graphic.Shear = 0;
  VEC* last = w->GetLast();
  VEC* first = w->GetFirst();
  if (!first || !last || !(last->flags & VT_SHARP_TURN)) {
    // The normalised copy lost the marker: nothing to build from.
    VECLIST::Destroy(w);
    DebugOutFmt(8, "No OMD");
    return empty;
  }
  const FRECT bounds = w->GetBounds();
  DebugOutFmt(8, "RecalcBorderFour(): rBounds = %s,%s %s,%s", FormatUnitsRing(bounds.left, false),
              FormatUnitsRing(bounds.bottom, false), FormatUnitsRing(bounds.right, false),
              FormatUnitsRing(bounds.top, false));
  const float hw = first->end.x - cx;
  const float hh = last->end.y - cy;
  w->Offset(-cx, -cy);
  graphic.Org = FPOINT(cx, cy);
  // The loop start of the marker, by position: the runs append to the list.
  int startPosition = 0;
  {
    const VEC* loopStart = w->FindLoopStart(last);
    int i = 0;
    for (VEC* v = w->GetFirst(); v; v = w->GetNext(v), ++i)
      if (v == loopStart) startPosition = i;
  }
  // Three mirrored runs: the side down and the corner below, the bottom
  // side and the corner opposite, the side up and the fourth corner. Each
  // run's side becomes the next run's first element.
  struct Run {
    float gapX, gapY, fx, fy;
  };
  const Run runs[] = {{0, -hh, 1, -1}, {-hw, 0, -1, 1}, {0, hh, 1, -1}};
  // A run without a side (a gap of 0) starts right after the last copy of
  // the run before it, so that one stops the next run's copies.
  for (const Run& r : runs) {
    const int before = w->GetCount();
    VEC* previousLast = last;
    AppendMirroredRun(*w, r.gapX, r.gapY, r.fx, r.fy, first, last);
    VEC* side = static_cast<VEC*>(w->GetAt(before));
    if (side && (r.gapX != 0 || r.gapY != 0))
      first = side;
    else
      first = previousLast;
  }
  // Closed onto the loop's start.
  VEC* start = static_cast<VEC*>(w->GetAt(startPosition));
  VEC* end = w->GetLast();
  if (start && end) {
    if (hw != 0)
      end = w->AddVec(VEC(VT_LINE, start->end.x, start->end.y));
    else
      end->SetEndPoint(start->end, w->GetPrev(end));
    end->flags |= VT_END;
  }
  graphic.Type = (graphic.Type & ~(EO_CENTERED | EO_RIGHT)) | EO_CENTERED;
  graphic.Align = 1;
  graphic.Vecs->CopyFrom(w);
  VECLIST::Destroy(w);
  graphic.Vecs->Cleanup(0.1, 0.0, 0.0, 0, 0.0, 0.5, nullptr);
  CGraphic::RecalcBoundsKeepPlace(&graphic);
  const FRECT path = graphic.GetRotatedBounds();
  // The band: the outline at the thickness (negative, so inside the path).
  if (thickness != 0) {
    graphic.AddBorderOutline(thickness, false);
    CGraphic::RecalcBoundsKeepPlace(&graphic);
  }
  return path;
}

void InstallBorderBuilder() { SetRecalcBorderFourHook(&BorderHook); }
