/*
 * Edits the curve that a text follows, by dragging its nodes, arcs, lines and control points or by
 * commands from the bar. path_ is the working curve; UpdateEffectFromPath copies it into the
 * effect and the source copy, and Changed also has the preview recomputed. An element's start is
 * the end of the one before it, and the list begins with a start element. Edits push a snapshot
 * onto history_ before they touch the path. selected_ and pick_ refer to elements of the list, so
 * they are dropped before those are removed.
 */
#include "tools/distort/TextOnPathDistorter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "effects/EffectList.h"
#include "geometry/curves/CircleIntersection.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/distort/DistortionTool.h"
#include "tools/vecedit/ArcMove.h"
#include "tools/vecedit/BezierMove.h"
#include "tools/vecedit/CenterMove.h"
#include "tools/vecedit/LineMove.h"
#include "tools/vecedit/MoveVecs.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditOp.h"
#include "tools/vecedit/VecMove.h"
#include "ui/propbars/textpath/TextOnPathPropBar.h"

namespace {

CTextOnPathDistorter* g_current = nullptr;

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kCursorPlain = 23;
constexpr unsigned kCursorHover = 23234;
constexpr unsigned kCursorDrag = 1211;
constexpr int kHitPixels = 6;
// A press becomes a drag once the mouse moves more than this many pixels.
constexpr int kDragPixels = 2;
// The default path: control points 0.4 of the length from each end, then
// raised and lowered by 0.3 of it.
constexpr double kControlFraction = 0.4;
constexpr double kWave = 0.3;
// The arc-radius rule tries this many times, pulling the ends together by
// this fraction of their x distance each time.
constexpr int kRadiusTries = 9;
constexpr double kRadiusPull = 0.05;

// Brings an angle into the range from -kPi to kPi: 1.5 kPi becomes -0.5 kPi, the same direction
// turned the shorter way.
double Wrap(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

// The element becomes the arc from start to its end through their midpoint
// raised by a tenth of their distance.
void MakeRaisedArc(VEC& element, const FPOINT& start, DWORD keep) {
  const FPOINT end = element.end;
  // From (0, 0) to (100, 0) this is (50, 10). The lift goes along y whatever the direction of the
  // line.
  const FPOINT mid((start.x + end.x) / 2,
                   static_cast<float>((start.y + end.y) / 2 + start.DistanceTo(end) / 10));
  element.SetArcFrom3Points(start, mid, end, keep | VT_ARC);
}

// Reports 1 for the first control point and 2 for aux, and leaves handle alone on a miss, so
// callers start it at 0. If both are in reach the first wins. The point must be in the path's
// local coordinates.
VEC* BezierCursorHit(VEC* element, const VEC* prev, const FPOINT& at, double tolerance,
                     int& handle) {
  if (!element || !prev || !element->IsBezier()) return nullptr;
  if (at.DistanceTo(element->GetCP1()) < tolerance) {
    handle = 1;
    return element;
  }
  if (at.DistanceTo(element->aux) < tolerance) {
    handle = 2;
    return element;
  }
  return nullptr;
}

}  // namespace

CTextOnPathDistorter* GetCurrentTextOnPathDistorter() { return g_current; }

CTextOnPathDistorter::CTextOnPathDistorter(CGraphic* target, CDistortionTool* tool) {
  Init(tool, target, "Text On Path", false, kCursorPlain);
  hoverCursor_ = LoadResCursor(kCursorHover);
  auto effect = std::make_unique<CTextOnPathEffect>();
  effect_ = effect.get();
  effect_->LoadFromGraphic(target);
  CGraphic& source = GetSourceCopy();
  // Fewer than two elements cannot form a path, since the first only gives the start; a longer
  // path loaded from the text is kept.
  if (effect_->PathCount < 2) {
    // The S-shaped wave under the text, from its bottom-left corner to its
    // bottom-right corner.
    source.SetPF3Flags(PF3_TEXTONPATH, true);
    // The text's own bounds: the working copy's were re-measured when its
    // curves were prepared.
    const FRECT b = target ? target->Actual : source.Actual;
    const FPOINT a(b.left, b.bottom), e(b.right, b.bottom);
    const float length = static_cast<float>(a.DistanceTo(e));
    BEZ wave;
    wave.InitFromLine(a, e, kControlFraction);
    // For a bottom edge from (0, 0) to (100, 0) the control points move from (40, 0) and (60, 0)
    // to (40, 30) and (60, -30).
    wave.p1.y += static_cast<float>(kWave * length);
    wave.p2.y -= static_cast<float>(kWave * length);
    effect_->Path[0] = VEC(VT_START, a.x, a.y);
    effect_->Path[1].SetBezier(wave.p1, wave.p2, e);
    effect_->Path[1].flags |= VT_END;
    effect_->PathCount = 2;
  }
  effect_->SetEnabled(true);
  effect_->StoreInGraphic(&source, true);
  SetEffect(std::move(effect));
  LoadPathGraphic();
  g_current = this;
  if (CTextOnPathPropBar* bar = GetTextOnPathPropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) {
    tool->m_PropBarId = kTextOnPathPropBarShowId;
    tool->ShowHint(kTopHint);
  }
}

CTextOnPathDistorter::~CTextOnPathDistorter() {
  // The running operation was started with pick_ and path_, and pick_ refers to an element of
  // path_, so they go in this order.
  drag_ = EndVecEditOp(drag_);
  pick_ = DeleteSELVEC(pick_, false);
  path_.Delete();
  if (g_current == this) g_current = nullptr;
}

void CTextOnPathDistorter::LoadPathGraphic() {
  pick_ = DeleteSELVEC(pick_, false);
  selected_ = nullptr;
  selectedKind_ = 0;
  path_.Delete();
  path_.Create(nullptr, nullptr, false);
  for (LONG i = 0; i < effect_->PathCount && i < CTextOnPathEffect::kMaxPathElements; ++i)
    path_.Vecs->AddVec(effect_->Path[i]);
  path_.SetNameInline("Path");
  // The path lies in the text's own coordinates: it takes the text's
  // placement so that it is drawn and hit where the letters follow it.
  const CGraphic& source = GetSourceCopy();
  path_.Org = source.Org;
  path_.scale = source.scale;
  path_.xScale = source.xScale;
  path_.Rotation = source.Rotation;
  path_.Italic = source.Italic;
  path_.Shear = source.Shear;
  path_.Editor = source.Editor;
  path_.LayoutEditor = source.LayoutEditor;
  path_.CalcBoundsFromVectors();
}

FPOINT CTextOnPathDistorter::ToLayout(const FPOINT& local) const {
  return path_.LocalToLayoutPoint(local.x, local.y);
}

FPOINT CTextOnPathDistorter::ToLocal(const FPOINT& layout) const {
  FPOINT out;
  return path_.LayoutToLocalInto(layout, out);
}

VEC* CTextOnPathDistorter::ElementAt(int index) const {
  int i = 0;
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v), ++i)
    if (i == index) return v;
  return nullptr;
}

// Compares addresses, not contents. A null or foreign element gives -1, which lets Previous take
// null and return null for it.
int CTextOnPathDistorter::IndexOf(const VEC* element) const {
  int i = 0;
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v), ++i)
    if (v == element) return i;
  return -1;
}

VEC* CTextOnPathDistorter::Previous(const VEC* element) const {
  const int i = IndexOf(element);
  return i > 0 ? ElementAt(i - 1) : nullptr;
}

// Stores whole elements by value, so later edits cannot reach the snapshot. A caller whose edit
// then fails must pop it again, or Undo would have a step without effect.
void CTextOnPathDistorter::PushUndo() {
  std::vector<VEC> state;
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v)) state.push_back(*v);
  history_.push_back(std::move(state));
}

bool CTextOnPathDistorter::Undo() {
  // A running drag works on list elements that the restore below removes.
  if (history_.empty() || drag_) return false;
  const std::vector<VEC> state = std::move(history_.back());
  history_.pop_back();
  pick_ = DeleteSELVEC(pick_, false);
  selected_ = nullptr;
  selectedKind_ = 0;
  path_.Vecs->RemoveAll();
  for (const VEC& v : state) path_.Vecs->AddVec(v);
  path_.CalcBoundsFromVectors();
  Changed();
  return true;
}

// Leaves the preview as it is: drags call this on each move and compute the preview once, on
// release.
void CTextOnPathDistorter::UpdateEffectFromPath() {
  TraceMsg("Text on path length: %f", path_.GetPathLength() * path_.scale);
  effect_->SetPathFrom(*path_.Vecs);
  effect_->StoreInGraphic(&GetSourceCopy(), true);
}

void CTextOnPathDistorter::Select(VEC* element, int kind) {
  pick_ = DeleteSELVEC(pick_, false);
  selected_ = element;
  selectedKind_ = element ? kind : 0;
  if (!element) return;
  lastSelectedType_ = element->flags;
  TraceMsg("last selected type = 0x%X", static_cast<unsigned>(lastSelectedType_));
  FPOINT at = element->end;
  pick_ = CreateSELVEC(m_Editor, &path_, kind, element, &at, true, true);
}

// Returns the hit code for the start point too, though that clears the selection. A nonzero result
// therefore does not promise a selected element, and OnLButtonDown tests selected_ separately.
int CTextOnPathDistorter::SelectAt(const FPOINT& layout, double tolerance) {
  int code = 0;
  VEC* hit = HitTestVectorList(path_.Vecs, ToLocal(layout), tolerance, &code, nullptr, nullptr, 0,
                               0, nullptr);
  if (!hit) return 0;
  if (hit == path_.Vecs->GetFirst()) {
    // The start point is not edited here.
    Select(nullptr, 0);
    return code;
  }
  if (hit != selected_ || code != selectedKind_) Select(hit, code);
  return code;
}

bool CTextOnPathDistorter::IsSelectedArc() const {
  return selected_ && (selected_->flags & VT_ARC) && Previous(selected_);
}

bool CTextOnPathDistorter::GetSelectedArcRadius(double& r) const {
  if (!IsSelectedArc()) return false;
  const FPOINT start = Previous(selected_)->end;
  const double radius = start.DistanceTo(selected_->GetCentre());
  // An arc of radius 50 is reported as 50 when its sweep is negative and as -50 otherwise.
  r = selected_->GetSweep() < 0 ? radius : -radius;
  return true;
}

// Swaps the shape between the same two ends. The kept flags are those that do not name a shape,
// such as VT_END, which the path's last element must not lose.
bool CTextOnPathDistorter::ToggleArcLine(VEC* element) {
  VEC* prev = Previous(element);
  if (!element || !prev) return false;
  PushUndo();
  const DWORD keep = element->flags & ~(VT_ARC | VT_LINE | VT_BEZIER);
  if (element->flags & VT_ARC) {
    const FPOINT end = element->end;
    *element = VEC(keep | VT_LINE, end.x, end.y);
    selectedKind_ = SEL_LINE;
  } else if (element->flags & VT_LINE) {
    MakeRaisedArc(*element, prev->end, keep);
    selectedKind_ = SEL_ARC;
  } else {
    // A Bezier element is neither arc nor line; nothing was changed, so the snapshot goes.
    history_.pop_back();
    return false;
  }
  if (element == selected_) Select(element, selectedKind_);
  UpdateEffectFromPath();
  return true;
}

// A press is offered first to a running drag, then to the control points beside the selected node,
// then to the path's elements. The result is 1 when there is no editor or nothing is hit.
int CTextOnPathDistorter::OnLButtonDown(UINT keys, POINT point) {
  if (drag_) {
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    if (drag_->HandleMessage(WM_LBUTTONDOWN, keys, at)) {
      EndDrag();
      Select(nullptr, 0);
    }
    return 0;
  }
  if (!m_Editor) return 1;
  pressed_ = true;
  press_ = point;
  const FPOINT layout = m_Editor->WindowToReal(point.x, point.y);
  const double tolerance = PixelsToPreview(kHitPixels);
  // A control point beside the selected node starts its drag at once.
  if (selected_ && pick_) {
    int handle = 0;
    const FPOINT local = ToLocal(layout);
    VEC* hit = BezierCursorHit(selected_, Previous(selected_), local, tolerance, handle);
    if (!hit) {
      VEC* next = path_.Vecs->GetNext(selected_);
      // The next element's first control point also lies beside the selected node. Handles of that
      // element are reported as 3 and 4: a hit on its first one gives 1 + 2 = 3.
      if (BezierCursorHit(next, selected_, local, tolerance, handle)) handle += 2;
    }
    if (handle) {
      PushUndo();
      drag_ = StartVecEditOp(&BezierMoveProc, m_Editor, &path_, pick_, point, handle, false, 0);
      if (drag_) {
        m_Dragging = 1;
        return 0;
      }
      history_.pop_back();
    }
  }
  const int kind = SelectAt(layout, tolerance);
  if (kind == 0) return 1;
  if (!selected_) return 0;
  if (HCURSOR c = LoadResCursor(kCursorDrag)) SetCursor(c);
  if (keys & MK_SHIFT) {
    const bool arc = (selected_->flags & VT_ARC) && (kind == SEL_ARC || kind == 4);
    const bool line = (selected_->flags & VT_LINE) && kind == SEL_LINE;
    if ((arc || line) && ToggleArcLine(selected_)) {
      // Without this the next move could turn the same press into a drag of the new shape.
      pressed_ = false;
      Changed();
    }
  }
  if (tool_) tool_->ShowHint(kTopHint);
  return 0;
}

int CTextOnPathDistorter::OnMouseMove(UINT keys, POINT point) {
  if (drag_ && (keys & MK_SHIFT) && m_Editor && selected_) {
    // Shift squares the dragged point against the node before it.
    if (VEC* prev = Previous(selected_)) {
      // The corrected point must be in window pixels again before it is packed into the message
      // parameter below.
      FPOINT local = ToLocal(m_Editor->WindowToReal(point.x, point.y));
      VECEDITOP::SquareTo(local, prev->end);
      point = m_Editor->RealToWindow(ToLayout(local));
    }
  }
  const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  if (drag_) {
    drag_->HandleMessage(WM_MOUSEMOVE, keys, at);
    UpdateEffectFromPath();
    if (IsSelectedArc()) UpdatePropBar();
    return 0;
  }
  if (!m_Editor) return 1;
  if (tool_) tool_->ShowHint(kTopHint);
  const FPOINT layout = m_Editor->WindowToReal(point.x, point.y);
  const double tolerance = PixelsToPreview(kHitPixels);
  int code = 0;
  VEC* hit = HitTestVectorList(path_.Vecs, ToLocal(layout), tolerance, &code, nullptr, nullptr, 0,
                               0, nullptr);
  // Hovering selects too, but only with no press pending, so that a drag keeps the element it was
  // pressed on.
  if (hit && !pressed_ && hit != path_.Vecs->GetFirst() && hit != selected_) Select(hit, code);
  // Either axis is enough: (3, 0) is a drag, (2, 2) still a press.
  const bool beyond =
      std::abs(point.x - press_.x) > kDragPixels || std::abs(point.y - press_.y) > kDragPixels;
  if (selected_ && pick_ && pressed_ && (keys & MK_LBUTTON) && beyond) {
    VECEDITOPPROC procedure = nullptr;
    switch (selectedKind_) {
      case SEL_NODE:
        procedure = &VecMoveProc;
        break;
      case SEL_ARC:
        procedure = &ArcMoveProc;
        break;
      case SEL_LINE:
        procedure = &LineMoveProc;
        break;
      case 5:
        procedure = &CenterMoveProc;
        break;
      case 10:
        procedure = &MoveVecsProc;
        break;
      default:
        break;
    }
    if (procedure) {
      PushUndo();
      // The drag starts at the press point and is then fed the current one, so the first few
      // pixels are not lost.
      drag_ = StartVecEditOp(procedure, m_Editor, &path_, pick_, press_, 0, false, 0);
      if (drag_) {
        m_Dragging = 1;
        drag_->HandleMessage(WM_MOUSEMOVE, keys, at);
        UpdateEffectFromPath();
        return 0;
      }
      history_.pop_back();
    }
  }
  if (HCURSOR c = hit ? hoverCursor_ : m_Cursor) SetCursor(c);
  return 1;
}

// The top snapshot is the one taken when the drag began. It is compared element by element, byte
// for byte, and the count is checked first so that the index stays inside it.
void CTextOnPathDistorter::EndDrag() {
  drag_ = EndVecEditOp(drag_);
  m_Dragging = 0;
  // A drag that changed nothing is no step.
  if (!history_.empty()) {
    const std::vector<VEC>& before = history_.back();
    bool same = static_cast<int>(before.size()) == path_.Vecs->GetCount();
    int i = 0;
    for (VEC* v = path_.Vecs->GetFirst(); same && v; v = path_.Vecs->GetNext(v), ++i)
      same = std::memcmp(v, &before[static_cast<std::size_t>(i)], sizeof(VEC)) == 0;
    if (same) history_.pop_back();
  }
}

int CTextOnPathDistorter::OnLButtonUp(UINT keys, POINT point) {
  pressed_ = false;
  if (!drag_) return 1;
  const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  drag_->HandleMessage(WM_LBUTTONUP, keys, at);
  EndDrag();
  path_.CalcBoundsFromVectors();
  UpdateEffectFromPath();
  CalcPreview(0);
  UpdatePropBar();
  return 0;
}

void CTextOnPathDistorter::OnPaint() {
  if (drag_) drag_->HandleMessage(WM_PAINT, 0, 0);
}

void CTextOnPathDistorter::DrawHandles() {
  // The elements are drawn through the origin, stretch, slants and
  // rotation of their graphic but not its scale: a copy scaled up front
  // is drawn in the path's place.
  CGraphic shown;
  shown.Create(nullptr, nullptr, false);
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v)) {
    // A copy is scaled, since path_ must keep its local coordinates. With a scale of 2 the point
    // (10, 5) becomes (20, 10) while shown.scale stays 1, so the scale is applied once.
    VEC scaled = *v;
    scaled.Scale(path_.scale);
    shown.Vecs->AddVec(scaled);
  }
  shown.Org = path_.Org;
  shown.scale = 1;
  shown.xScale = path_.xScale;
  shown.Rotation = path_.Rotation;
  shown.Italic = path_.Italic;
  shown.Shear = path_.Shear;
  shown.Editor = path_.Editor;
  shown.LayoutEditor = path_.LayoutEditor;
  shown.DrawRubberBands();
  shown.Delete();
}

FRECT CTextOnPathDistorter::GetBounds() {
  FRECT local = path_.GetVectorBounds();
  if (local.Width() <= 0 && local.Height() <= 0) return FRECT();
  // All four corners are converted, because rotation and slant can make any of them the outermost
  // one. A width of 200 then grows by 10 on each side.
  FRECT r = FRECT::Inverted();
  for (const FPOINT& p : {FPOINT(local.left, local.bottom), FPOINT(local.right, local.top),
                          FPOINT(local.left, local.top), FPOINT(local.right, local.bottom)})
    r.AddPoint(ToLayout(p));
  const float dx = r.Width() * 0.05f, dy = r.Height() * 0.05f;
  r.left -= dx;
  r.right += dx;
  r.bottom -= dy;
  r.top += dy;
  return r;
}

void CTextOnPathDistorter::Changed() {
  UpdateEffectFromPath();
  Recalc(0, true);
  UpdatePropBar();
}

void CTextOnPathDistorter::FitToTextWidth() {
  // Scaled about the start to the width of the straight text, so that
  // adding and deleting curves never drifts.
  path_.CalcBoundsFromVectors();
  const float width = path_.Actual.right - path_.Actual.left;
  const CGraphic& text = target_ ? *target_ : GetSourceCopy();
  const float textWidth = text.Actual.right - text.Actual.left;
  if (!(width > 0) || !(textWidth > 0)) return;
  const FPOINT origin = path_.Vecs->GetFirst()->end;
  // The factor applies to both axes, so the shape is kept: a path 250 wide under a text 100 wide
  // gets 0.4, and a point 50 right of the start ends 20 right of it.
  const double factor = textWidth / width;
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v)) {
    v->Offset(FPOINT(-origin.x, -origin.y), false);
    v->Scale(factor);
    v->Offset(origin, false);
  }
  path_.CalcBoundsFromVectors();
}

// Extends the path to the right and then fits the whole to the text's width. With a start at (0,
// 0) and a last curve from there to (100, 0), the new end is (200, 0) and its second control point
// (175, 0). The first control point follows the end tangent of the old curve, so the join has no
// corner.
bool CTextOnPathDistorter::AddCurve() {
  const int n = path_.Vecs->GetCount();
  if (n < 2 || n >= CTextOnPathEffect::kMaxEditedElements) return false;
  PushUndo();
  VEC* last = path_.Vecs->GetLast();
  VEC* before = Previous(last);
  const FPOINT s = path_.Vecs->GetFirst()->end;
  const FPOINT e = last->end;
  const double len = before->end.DistanceTo(e);
  const double theta = last->GetEndTangent(before);
  const FPOINT n1(static_cast<float>(e.x + len), s.y);
  const FPOINT cp1(static_cast<float>(e.x + len / 4 * std::cos(theta)),
                   static_cast<float>(e.y + len / 4 * std::sin(theta)));
  const FPOINT cp2(static_cast<float>(n1.x - len / 4), s.y);
  // The end mark belongs to the last element only and moves on to the new one.
  last->flags &= ~VT_END;
  last->flags |= VT_TANGENT;
  VEC added;
  added.SetBezier(cp1, cp2, n1);
  added.flags |= VT_END;
  path_.Vecs->AddVec(added);
  Select(nullptr, 0);
  FitToTextWidth();
  Changed();
  return true;
}

bool CTextOnPathDistorter::DeleteCurve() {
  // Two elements are the least that form a path, so the only remaining curve cannot be deleted.
  if (path_.Vecs->GetCount() <= 2) return false;
  PushUndo();
  Select(nullptr, 0);
  std::vector<VEC> kept;
  for (VEC* v = path_.Vecs->GetFirst(); v; v = path_.Vecs->GetNext(v)) kept.push_back(*v);
  kept.pop_back();
  kept.back().flags |= VT_END;
  path_.Vecs->RemoveAll();
  for (const VEC& v : kept) path_.Vecs->AddVec(v);
  FitToTextWidth();
  Changed();
  return true;
}

bool CTextOnPathDistorter::ToBezier() {
  VEC* element = selected_ ? selected_ : ElementAt(1);
  VEC* prev = Previous(element);
  if (!element || !prev || element->IsBezier()) return false;
  PushUndo();
  if (element->flags & VT_ARC)
    element->ArcToBezier(prev->end);
  else
    element->LineToBezier(prev->end);
  if (element == selected_) Select(element, SEL_NODE);
  Changed();
  return true;
}

// An arc is accepted too and is rebuilt with the standard rise, unlike in ToBezier, which refuses
// a Bezier element.
bool CTextOnPathDistorter::ToArc() {
  VEC* element = selected_ ? selected_ : ElementAt(1);
  VEC* prev = Previous(element);
  if (!element || !prev) return false;
  PushUndo();
  MakeRaisedArc(*element, prev->end, element->flags & ~(VT_ARC | VT_LINE | VT_BEZIER));
  if (element == selected_) Select(element, SEL_ARC);
  Changed();
  return true;
}

// Looks for a centre at distance |r| from both ends, which exists only while they are at most 2|r|
// apart. Each failed try pulls both ends in by a twentieth of their x distance, which shrinks by a
// tenth: level ends 100 apart with r 40 need 80 or less, and pass 90 and 81 before 72.9 fits. The
// y distance stays, so a steep pair can use up the tries and fail.
bool CTextOnPathDistorter::SetArcRadius(double r) {
  if (!IsSelectedArc() || r == 0) return false;
  VEC* prev = Previous(selected_);
  FPOINT s = prev->end, e = selected_->end;
  for (int attempt = 0; attempt < kRadiusTries; ++attempt) {
    DPOINT a, b;
    if (IntersectCircles(CIRCLE(s, std::fabs(r)), CIRCLE(e, std::fabs(r)), a, b)) {
      // Two circles of equal radius cross in two points, one on each side of the line between the
      // ends; the sign of r picks the side.
      const DPOINT c = r > 0 ? b : a;
      const FPOINT centre(static_cast<float>(c.x), static_cast<float>(c.y));
      const double sweep = Wrap(centre.AngleTo(e) - centre.AngleTo(s));
      // The path is first touched here; s and e are copies, so a failure leaves path and history
      // as they were.
      PushUndo();
      const DWORD keep = selected_->flags & ~(VT_ARC | VT_LINE | VT_BEZIER);
      selected_->SetArc(e, centre, sweep, keep | VT_ARC);
      // The arc starts where the previous element ends, so a pulled-in start has to be written
      // there.
      prev->end = s;
      Select(selected_, SEL_ARC);
      Changed();
      return true;
    }
    const float dx = e.x - s.x;
    s.x += static_cast<float>(kRadiusPull * dx);
    e.x -= static_cast<float>(kRadiusPull * dx);
  }
  return false;
}

namespace {
// The commands the distorter's command slot takes, beside it: the editor's
// Undo and the bar's buttons.
const bool kTextOnPathCommandsListed = RegisterLayoutSwitchCommands(
    {"CTextOnPathDistorter::OnCommand",
     {kCmdEditorUndo, kTopAddCurve, kTopDeleteCurve, kTopToBezier, kTopToArc, kTopRemove},
     &RunDistorterCommandHook<kDistortTextOnPath>, 0, 0, {}, &KeepDistorterSceneHook<kDistortTextOnPath>});
}  // namespace

// The results of the edits are not passed on: 0 is returned even when, for instance, DeleteCurve
// had nothing to delete.
LRESULT CTextOnPathDistorter::OnCommand(WPARAM command, LPARAM value) {
  switch (LOWORD(command)) {
    case kCmdEditorUndo:
      // The text is not changed until the commit: undo belongs to the path.
      Undo();
      return 0;
    case kTopAddCurve:
      AddCurve();
      return 0;
    case kTopDeleteCurve:
      DeleteCurve();
      return 0;
    case kTopToBezier:
      ToBezier();
      return 0;
    case kTopToArc:
      ToArc();
      return 0;
    case kTopRemove:
      ApplyNow();
      return 0;
    default:
      return CDistorter::OnCommand(command, value);
  }
}

void CTextOnPathDistorter::Finish() {
  // Cancel: nothing is stored and the text is shown as it was.
  drag_ = EndVecEditOp(drag_);
  if (effect_) effect_->Editor = nullptr;
  if (target_) {
    target_->ClearNoDraw(0);
    target_->Update(0, 0);
  }
  StopActionGroup(__LINE__, __FILE__);
  if (tool_) tool_->m_Applied = 1;
}
