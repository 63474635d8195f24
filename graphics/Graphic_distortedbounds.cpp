// True and distorted bounds of a graphic: what the group frames, selection
// boxes and the clip tests measure a part by; and a layout point on the
// window of the graphic's editor.
#include <algorithm>

#include "core/logs/FunctionTimer.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

FRECT CGraphic::GetDistortedRWBounds() {
  // The anti-aliased engine measures its own node array, which holds the
  // outline in layout units as it was last drawn.
  if (IsAGG2DrawingEngine() && Nodes) GetDrawingEngine()->UpdateGeometryNodes(this);
  if (IsAGG2DrawingEngine() && Nodes && !Nodes->Nodes.empty()) {
    CFunctionTimer timer("CAGG2DrawingEngine::CalcTrueDistortedRWBounds", nullptr);
    FRECT r;
    return Nodes->GetBounds(r);
  }
  return CalcTrueDistortedRWBounds();
}

FRECT& CGraphic::CalcTrueBounds(FRECT& out, int stroke, int effects, int linked, int) {
  return out = ComputeTrueBounds(stroke != 0, effects != 0, linked != 0);
}

FRECT CGraphic::ComputeTrueBounds(bool stroke, bool effects, bool linked) {
  // The box is measured from the vectors. A part without drawable vectors
  // (a bitmap, a placed frame, only part markers) keeps the box it has,
  // rather than taking the inverted rectangle of an empty measurement.
  if (Vecs && Vecs->GetCount() > 0) {
    const FRECT b = Vecs->GetBounds();
    if (b.left <= b.right && b.bottom <= b.top) Actual = b;
  }
  FRECT r = GetRotatedBounds();
  if (stroke && Stroke.IsSet() && Stroke.Width > 0) {
    const float grow = Stroke.Width / 2 * 1.05f;
    r.left -= grow;
    r.bottom -= grow;
    r.right += grow;
    r.top += grow;
  }
  // The soft shadow and feather reach are measured in window pixels and
  // need the part's editor window; without one they add nothing.
  (void)effects;
  if (linked) {
    // The graphics generated from this one, and those it clips in its
    // group, measured without their own links.
    if (const CEditorLink* editor = CEditorLink::GetCurrent()) {
      if (CGraphics* list = editor->CollectLinked(this, nullptr, true)) {
        for (int i = 0; i < list->GetSize(); ++i)
          if (CGraphic* g = list->GetAt(i)->GetAsGraphic())
            r.Union(g->ComputeTrueBounds(stroke, effects, false));
        delete list;
      }
    }
    QuickCopies.GetBounds(r);
  }
  return r;
}

POINT& CGraphic::LayoutToWindowPoint(POINT& out, const FPOINT& point) const {
  const CGraphicHost* host = Editor ? Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  out = mapping ? mapping->RealToWindow(point) : POINT{0, 0};
  return out;
}
