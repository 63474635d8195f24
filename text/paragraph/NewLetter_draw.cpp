// A paragraph letter drawn on its own: its outline placed on the layout as
// a node array, then filled or stroked into the engine's surface.
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/PlacementParams.h"
#include "raster/nodes/NodeArraySolid.h"
#include "text/NewLetter.h"

namespace {

// The trace tag of paragraph text.
constexpr int kParaTextTraceTag = 20;

}  // namespace

// A space never counts as lacking nodes; otherwise the drawing loop would try to build it again at
// each repaint.
bool CNewLetter::HasNoNodes() const {
  if (IsSpace()) return false;
  const CNodeArray* placed = Nodes.FindPlaced();
  return !placed || placed->Nodes.empty();
}

// Works in two stages: the outline is flattened into the design array, then placed in the other.
// The design array survives between calls, so a moved or rotated letter repeats only the placing.
// A changed outline needs Nodes.Free() first, or the old shape is placed again.
FRECT CNewLetter::BuildNodes(CGraphic& graphic) {
  // Set back first, so that the early returns leave no bounds from an earlier build.
  LayoutBounds = FRECT();
  if (IsBlank()) return LayoutBounds;
  CNodeArray& placed = Nodes.Placed();
  CNodeArray& design = Nodes.Design();
  placed.Reset(true);
  if (placed.FillCells) placed.FillCells->Reset();
  if (design.Nodes.empty()) {
    const VECARRAY& points = GetEffectivePoints();
    if (points.GetCount() == 0) return LayoutBounds;
    VECLIST outline("VEC");
    for (int k = 0; k < points.GetCount(); ++k) outline.AddVec(points[k]);
    design.BuildFromVecList(outline, true);
    ClearNodeArrayBounds(&placed);
  }
  // The transforms below work on the placed array, so the design array stays untransformed for the
  // next build.
  placed.AssignNodes(design);
  if (placed.Nodes.empty()) return LayoutBounds;
  // The letter's own transform goes first and the graphic's placement second; swapping them would
  // give another result. The translation joins the manual move to the laid-out position: MoveX 2
  // and PlacementX 30 give tx 32.
  PLACEMENT own = GetSettings();
  own.tx = MoveX + PlacementX;
  own.ty = MoveY + PlacementY;
  placed.ApplyTransform(own, false, true, 0);
  PLACEMENT onLayout;
  MakePlacementParams(onLayout, graphic);
  placed.ApplyTransform(onLayout, false, true, 0);
  LayoutBounds = placed.CalcBounds();
  return LayoutBounds;
}

void CNewLetter::DrawFilled(CGraphic& graphic, CDIBRenderSurface& surface,
                            const EngineClipState& view, COLORREF colour) {
  // The origin worked out here serves the trace line; the fill takes its position from the nodes
  // BuildNodes placed. A letter that has no placed array fills nothing.
  PLACEMENT own = GetSettings();
  double ox = 0, oy = 0;
  own.TransformPoint(ox, oy);
  const FPOINT origin = graphic.LocalToLayoutPoint(static_cast<float>(ox) + PlacementX,
                                                   static_cast<float>(oy) + PlacementY);
  DebugTrace(kParaTextTraceTag,
             "CNewLetter::DrawFilled(%s): PL %f,%f  Translation %f,%f (Actual.top %f bottom %f  "
             "Size.h %f)  rwPL %f,%f",
             Name, PlacementX, PlacementY, MoveX, MoveY, Actual.top, Actual.bottom, SizeH, origin.x,
             origin.y);
  // The top byte is forced to 0xFF: 0x00102030 is passed on as 0xFF102030.
  if (const CNodeArray* placed = Nodes.FindPlaced())
    RenderNodeArraySolid(*placed, colour | 0xFF000000u, surface, &view, nullptr, true);
}

void CNewLetter::DrawFilledAlt(CGraphic&, CDIBRenderSurface& surface, const EngineClipState& view,
                               COLORREF colour, bool) {
  // The second form fills the same outline by the same rule: a letter's
  // holes are its inner loops, whatever their direction.
  if (const CNodeArray* placed = Nodes.FindPlaced())
    RenderNodeArraySolid(*placed, colour | 0xFF000000u, surface, &view, nullptr, true);
}

void CNewLetter::DrawStroke(CDIBRenderSurface& surface, const EngineClipState& view,
                            COLORREF colour, float width) {
  // Placed() would avoid the cast but would also make an empty array for a letter that was not
  // built.
  CNodeArray* placed = const_cast<CNodeArray*>(Nodes.FindPlaced());
  // Unlike the fills, the stroke takes its colour with the top byte cleared: 0xFF102030 becomes
  // 0x00102030.
  if (placed && !placed->Nodes.empty() && width > 0)
    placed->RenderStroke(colour & 0xFFFFFF, surface, view, width);
}
