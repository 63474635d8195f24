/*
 * Lets the user reshape a warp by dragging the points of its four Bezier edges. A press looks for
 * a point near the cursor and selects it, each move turns the cursor into normalised coordinates
 * and writes them into the effect's shape, and the release drops the selection. Neighbouring edges
 * each hold their own copy of the corner they share, so a corner drag has to write both. Hit
 * testing, drawing and bounds go the other way, from the shape to preview units. All of this
 * mapping rests on the effect's OrigBounds, which is why those paths test WarpCanMap first.
 */
#include "tools/distort/WarpDistorter.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/vec.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/WarpPropBar.h"

namespace {

CWarpDistorter* g_liveWarp = nullptr;

constexpr unsigned kCursorDistort = 407;
constexpr unsigned kCursorDrag = 21;
constexpr unsigned kCursorOverPoint = 404;
constexpr unsigned kCursorIdle = 23;
constexpr int kHintWarp = 7081;
constexpr int kHitPixels = 6;
constexpr UINT kShift = 0x4;
constexpr UINT kCtrl = 0x8;
// The straight edge's control points lie this fraction from either end.
constexpr double kStraight = 0.4;

void SetResCursor(unsigned id) {
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

// The end points stay and the control points go onto the line between them: an edge from x 0 to x
// 10 gets them at 4 and 6.
void Straighten(BEZ& edge) { edge.InitFromLine(edge.p0, edge.p3, kStraight); }

}  // namespace

CWarpDistorter* GetLiveWarpDistorter() { return g_liveWarp; }

CWarpDistorter::CWarpDistorter(CGraphic* target, CDistortionTool* tool) {
  Init(tool, target, "Warp", true, kCursorDistort);
  auto effect = std::make_unique<CWarpEffect>();
  // effect_ is a plain pointer to the object that SetEffect takes over below, so it has to be read
  // before the move empties the unique_ptr.
  effect_ = effect.get();
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&m_LinesOnly, "m_bWarpLinesOnly", "0");
  // The bounds are set after the load, so those of the source copy stand whatever the load put
  // there.
  effect_->LoadFromGraphic(target);
  // The handles and the mapping use the bounds of the copy being warped.
  effect_->OrigBounds = GetSourceCopy().GetVectorBounds();
  SetEffect(std::move(effect));
  g_liveWarp = this;
  // The warp bar shows the switch and the presets.
  if (CWarpPropBar* bar = GetWarpPropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) tool->m_PropBarId = kWarpPropBarShowId;
}

CWarpDistorter::~CWarpDistorter() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("m_bWarpLinesOnly", m_LinesOnly);
  // The test leaves the slot alone when a newer distorter has already taken it.
  if (g_liveWarp == this) g_liveWarp = nullptr;
}

// Points straight into the effect's shape, so a write through the result changes the warp. An edge
// or index outside 0 to 3 gives null, which Select(-1, -1) uses to clear the selection.
FPOINT* CWarpDistorter::PointAt(int edge, int index) const {
  if (edge < 0 || edge > 3 || index < 0 || index > 3) return nullptr;
  BEZ& e = effect_->Shape.Edges[edge];
  FPOINT* points[4] = {&e.p0, &e.p1, &e.p2, &e.p3};
  return points[index];
}

bool CWarpDistorter::FindPoint(float x, float y, float tolerance, int& edge, int& index) const {
  if (!WarpCanMap(effect_->OrigBounds)) return false;
  for (int e = 0; e < 4; ++e)
    for (int i = 0; i < 4; ++i) {
      const FPOINT p = ToReal(*PointAt(e, i));
      // The first match wins, so a corner shared by two edges is reported on the lower-numbered
      // one: the corner between edges 0 and 1 comes back as edge 0, index 3.
      if (p.DistanceTo(FPOINT(x, y)) < tolerance) {
        edge = e;
        index = i;
        return true;
      }
    }
  return false;
}

void CWarpDistorter::FindMirrorPt(int edge, int index, int& mirrorEdge, int& mirrorIndex) {
  struct Row {
    int e, i, me, mi;
  };
  // A control point mirrors within its own edge, index 1 to 2. These corners mirror to a point
  // held by a neighbour instead: the end of edge 0 is the start of edge 1, so its mirror is the
  // end of edge 1.
  static constexpr Row kRows[] = {{0, 3, 1, 3}, {0, 0, 3, 0}, {2, 0, 1, 0}, {2, 3, 3, 3}};
  mirrorEdge = edge;
  mirrorIndex = 3 - index;
  for (const Row& r : kRows)
    if (r.e == edge && r.i == index) {
      mirrorEdge = r.me;
      mirrorIndex = r.mi;
    }
  TraceMsg("FindMirrorPt(iSel %d  iMP %d)", index, mirrorIndex);
}

void CWarpDistorter::Select(int edge, int index) {
  selected_ = PointAt(edge, index);
  edge_ = selected_ ? edge : -1;
  index_ = selected_ ? index : -1;
}

void CWarpDistorter::MoveSelected(const FPOINT& to, UINT keys) {
  if (!selected_) return;
  WARPSHAPE& shape = effect_->Shape;
  const bool corner = index_ == 0 || index_ == 3;
  // The other end of a corner: a point of another edge at the same place.
  for (int e = 0; e < 4; ++e) {
    if (e == edge_) continue;
    for (int i : {0, 3}) {
      FPOINT* p = PointAt(e, i);
      // The comparison needs the old position, so the selected point itself is written only after
      // this loop. Both copies then hold the same value and are found equal again on the next
      // move.
      if (*p == *selected_) {
        TraceMsg("has adj pt");
        *p = to;
      }
    }
  }
  *selected_ = to;
  // Shift wins when both keys are down. Corners and the points of edges 1 and 3 mirror in x, the
  // control points of edges 0 and 2 in y: edge 0, index 1 moved to (0.1, 0.3) puts index 2 at
  // (0.1, 0.7).
  if (keys & kShift) {
    const FPOINT mirrored =
        (corner || edge_ == 1 || edge_ == 3) ? FPOINT(1 - to.x, to.y) : FPOINT(to.x, 1 - to.y);
    int me = 0, mi = 0;
    FindMirrorPt(edge_, index_, me, mi);
    *PointAt(me, mi) = mirrored;
    if (corner) {
      struct Row {
        int e, i, ce, ci;
      };
      // The mirrored corner has a second copy too. Dragging edge 0, index 3 to (0.2, 0.9) writes
      // (0.8, 0.9) to edge 1, index 3 above and to edge 2, index 0 here; without the second write
      // the outline would open at that corner.
      static constexpr Row kCorners[] = {
          {0, 3, 2, 0}, {0, 0, 2, 3}, {1, 3, 0, 3}, {2, 0, 0, 3}, {2, 3, 0, 0}};
      for (const Row& r : kCorners)
        if (r.e == edge_ && r.i == index_) *PointAt(r.ce, r.ci) = mirrored;
    }
  } else if (keys & kCtrl) {
    Straighten(shape.Edges[edge_]);
  }
  m_Changed = 1;
  if (corner && m_LinesOnly) {
    // The other edge meeting at the corner: before it at index 0, after it
    // at index 3.
    const int other = index_ == 0 ? (edge_ + 3) % 4 : (edge_ + 1) % 4;
    // Adding 3 instead of subtracting 1 keeps the remainder from going negative: index 0 of edge 0
    // pairs with edge 3. An edge whose flag is not 0 keeps its control points.
    for (int e : {edge_, other})
      if (effect_->EdgeFlag(e) == 0) Straighten(shape.Edges[e]);
  } else {
    effect_->EdgeFlag(edge_) = 0;
  }
}

int CWarpDistorter::OnLButtonDown(UINT, POINT point) {
  const float tolerance = PixelsToPreview(kHitPixels);
  const FPOINT at = WindowToPreview(point);
  int edge = -1, index = -1;
  if (FindPoint(at.x, at.y, tolerance, edge, index)) {
    Select(edge, index);
    m_Dragging = 1;
    SetResCursor(kCursorDrag);
    if (tool_ && tool_->GetEditor()) SetCapture(tool_->GetEditor()->GetWorkWindow());
  }
  return 0;
}

int CWarpDistorter::OnMouseMove(UINT keys, POINT point) {
  const FPOINT at = WindowToPreview(point);
  if (m_Dragging && selected_) {
    if (!WarpCanMap(effect_->OrigBounds)) return 0;
    MoveSelected(ToNormal(at), keys);
    if (tool_) tool_->ShowHint(kHintWarp);
    SetResCursor(kCursorDrag);
    return 0;
  }
  int edge = -1, index = -1;
  const bool over = FindPoint(at.x, at.y, PixelsToPreview(kHitPixels), edge, index);
  SetResCursor(over ? kCursorOverPoint : kCursorIdle);
  if (tool_) tool_->ShowHint(kHintWarp);
  return 0;
}

int CWarpDistorter::OnLButtonUp(UINT, POINT) {
  m_Dragging = 0;
  Select(-1, -1);
  ReleaseCapture();
  return 0;
}

void CWarpDistorter::DrawHandles() {
  if (!WarpCanMap(effect_->OrigBounds)) return;
  CGraphic& preview = GetPreview();
  for (const BEZ& edge : effect_->Shape.Edges) {
    // A start element first: the pen is moved there, not drawn from where
    // the last figure left it.
    FPOINT start = ToReal(edge.p0);
    const VEC from(VT_START, start.x, start.y);
    preview.DrawVecRubberBand(from, start);
    VEC bezier;
    bezier.SetBezier(ToReal(edge.p1), ToReal(edge.p2), ToReal(edge.p3));
    preview.DrawVecRubberBand(bezier, start);
  }
}

FRECT CWarpDistorter::GetBounds() {
  if (!WarpCanMap(effect_->OrigBounds)) return FRECT();
  // The control points are included as well as the ends. A Bezier curve stays within the hull of
  // its four points, so the box holds the whole curve, though it may be larger than needed.
  FRECT r = FRECT::Inverted();
  for (const BEZ& edge : effect_->Shape.Edges)
    for (const FPOINT* p : {&edge.p0, &edge.p1, &edge.p2, &edge.p3}) r.AddPoint(ToReal(*p));
  CGraphic& preview = GetPreview();
  const FPOINT a = CBaseGraphic::GetLayoutPoint(&preview, FPOINT(r.left, r.bottom));
  const FPOINT b = CBaseGraphic::GetLayoutPoint(&preview, FPOINT(r.right, r.top));
  FRECT out;
  // The layout mapping may swap left with right or top with bottom, so the sides are sorted again.
  out.left = std::min(a.x, b.x);
  out.right = std::max(a.x, b.x);
  out.bottom = std::min(a.y, b.y);
  out.top = std::max(a.y, b.y);
  return out;
}

void CWarpDistorter::UpdatePropBar() { CDistorter::UpdatePropBar(); }

void CWarpDistorter::ApplyPreset(const WARPSHAPE& shape) {
  effect_->Shape = shape;
  // The old selection was made on the replaced shape, so it is dropped before the preview is
  // rebuilt.
  Select(-1, -1);
  CalcPreview(0);
  GetPreview().OnVectorPathChanged(0);
  Redraw(0);
}
