// True and distorted bounds of a graphic: what the group frames, selection
// boxes and the clip tests measure a part by.
#include <algorithm>
#include <cmath>

#include "core/logs/FunctionTimer.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/MeasuredGroupFrame.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

FRECT CGraphic::GetDistortedRWBounds() {
  // The anti-aliased engine measures its own node array, which holds the
  // outline in layout units as it was last drawn.
  CNodeArray* nodes = Nodes.Made();
  if (IsAGG2DrawingEngine() && nodes) GetDrawingEngine()->UpdateGeometryNodes(this);
  if (IsAGG2DrawingEngine() && nodes && !nodes->Nodes.empty()) {
    CFunctionTimer timer("CAGG2DrawingEngine::CalcTrueDistortedRWBounds", nullptr);
    FRECT r;
    return nodes->GetBounds(r);
  }
  return CalcTrueDistortedRWBounds();
}

FRECT& CGraphic::CalcTrueBounds(FRECT& out, int stroke, int effects, int linked, int) {
  return out = ComputeTrueBounds(stroke != 0, effects != 0, linked != 0);
}

namespace {

// The box taken from the vectors' measurement. A part without drawable
// vectors (a bitmap, a placed frame, only part markers) keeps the box it
// has, rather than taking the inverted rectangle of an empty measurement.
void TakeVectorBox(CGraphic& g, const FRECT& b) {
  if (b.left <= b.right && b.bottom <= b.top) g.Actual = b;
}

// The part's rotated box, grown by half its stroke (with stroke).
FRECT RotatedBoundsWithStroke(const CGraphic& g, bool stroke) {
  FRECT r = g.GetRotatedBounds();
  if (stroke && g.Stroke.IsSet() && g.Stroke.Width > 0) {
    const float grow = g.Stroke.Width / 2 * 1.05f;
    r.left -= grow;
    r.bottom -= grow;
    r.right += grow;
    r.top += grow;
  }
  return r;
}

// Unites the true bounds (with the stroke and effects options, without
// their own links) of the graphics generated from the part into the
// rectangle; with clipped also of those it clips in its group.
void UniteLinkedTrueBounds(CGraphic& part, FRECT& r, bool stroke, bool effects, bool clipped) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return;
  CGraphics* list = editor->CollectLinked(&part, nullptr, clipped);
  if (!list) return;
  for (int i = 0; i < list->GetSize(); ++i)
    if (CGraphic* g = list->GetAt(i)->GetAsGraphic())
      r.Union(g->ComputeTrueBounds(stroke, effects, false));
  delete list;
}

}  // namespace

FRECT DistortedRWBoundsOfVectorBox(CGraphic& part, const FRECT& vectorBox) {
  // GetDistortedRWBounds of such a part is CalcTrueBounds(1, 1, 0, 0):
  // ComputeTrueBounds with stroke and effects, without the linked graphics.
  if (part.Vecs && part.Vecs->GetCount() > 0) TakeVectorBox(part, vectorBox);
  return RotatedBoundsWithStroke(part, true);
}

FRECT CGraphic::ComputeTrueBounds(bool stroke, bool effects, bool linked) {
  if (Vecs && Vecs->GetCount() > 0) TakeVectorBox(*this, Vecs->GetBounds());
  FRECT r = RotatedBoundsWithStroke(*this, stroke);
  // The soft shadow and feather reach are measured in window pixels and
  // need the part's editor window; without one they add nothing.
  (void)effects;
  if (linked) {
    // The graphics generated from this one, and those it clips in its
    // group, measured without their own links.
    UniteLinkedTrueBounds(*this, r, stroke, effects, true);
    QuickCopies.GetBounds(r);
  }
  return r;
}

FRECT& CGraphic::CalcDistortedTrueBounds(FRECT& out, bool withStroke, bool withSoftShadow,
                                         bool withDependants) {
  CFunctionTimer timer("CGraphic::CalcDistortedTrueBounds", Name);
  // A part without vectors (a bitmap, a placed frame) is measured by the
  // box it has: its vectors' bounds would be the empty rectangle, which
  // would take the layout's origin into a group's bounds.
  const FRECT start = Vecs && Vecs->GetCount() > 0 ? CalcNormalizedBounds() : GetRotatedBounds();
  out = start;
  if (withStroke && GetActiveStrokeRecord().Color.IsSet()) {
    const float grow = GetStrokeWidth() / 2.0f * 1.05f;
    out.left -= grow, out.bottom -= grow, out.right += grow, out.top += grow;
  }
  if (withSoftShadow && SoftShadow.Shadow && IsValidGraphic(SoftShadow.Shadow)) {
    // The shadow's reach: the outline moved by the shadow's layout shift.
    FRECT shadow = start;
    const double c = std::cos(Rotation), s = std::sin(Rotation);
    const float dx =
        static_cast<float>((SoftShadow.HorzShift * c - SoftShadow.VertShift * s) * scale);
    const float dy =
        static_cast<float>((SoftShadow.HorzShift * s + SoftShadow.VertShift * c) * scale);
    shadow.left += dx, shadow.right += dx, shadow.bottom += dy, shadow.top += dy;
    out.left = std::fmin(out.left, shadow.left);
    out.right = std::fmax(out.right, shadow.right);
    out.bottom = std::fmin(out.bottom, shadow.bottom);
    out.top = std::fmax(out.top, shadow.top);
  }
  if (withDependants) {
    // The graphics generated from this one (the dynamic contour among
    // them), without those it clips.
    UniteLinkedTrueBounds(*this, out, withStroke, withSoftShadow, false);
    QuickCopies.GetBounds(out);
  }
  return out;
}
