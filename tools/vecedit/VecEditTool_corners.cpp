// Corners with the vector edit tool: a rounded corner (an arc between lines
// or arcs) made sharp again, and a rounded stroke end made square.
#include <cmath>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "editor/PartEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr DWORD kKindBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;
// The neighbours of a corner arc grow by a tenth at most this many times.
constexpr int kSharpenTries = 11;
constexpr double kIntersectMargin = 0.001;
// Tangent lines drawn when the neighbours never meet.
constexpr float kTangentReach = 10000;
// Flattening of a rounded stroke end: 3-degree steps, 64 points an element.
constexpr double kFlattenStep = 0.052359877566666664;
constexpr std::size_t kMaxFlatPoints = 64;

// The element rebuilt from the segment, keeping its flags but its kind.
void TakeSegment(VEC* v, const SAVEC& segment) {
  const DWORD kept = v->flags & ~kKindBits;
  VEC rebuilt;
  rebuilt.FromSAVEC(segment);
  *v = rebuilt;
  v->flags = kept | (segment.IsArc() ? VT_ARC : VT_LINE);
}

}  // namespace

bool CVecEditTool::SharpenCorner() {
  if (!m_pPick || m_pPick->IsSelection() || !m_pPick->element || !Graphic() || !m_pVecs)
    return false;
  CGraphic* g = Graphic();
  VECLIST* list = m_pVecs;
  VEC* arc = m_pPick->element;
  if (!(arc->flags & VT_ARC)) return false;
  VEC* start = list->FindLoopStart(arc);
  if (!start) return false;
  const bool closed = list->IsLoopClosed(start);
  // The neighbours across a closed loop's start point, where the corner may
  // sit; that point then moves with the corner.
  VEC* prev = list->GetPrev(arc);
  bool cornerAtStart = false;
  if (prev && prev->IsStart()) {
    prev = closed ? list->FindLoopEnd(start) : nullptr;
    cornerAtStart = true;
  }
  VEC* next = nullptr;
  if (arc->IsEnd()) {
    next = closed ? list->GetNext(start) : nullptr;
    cornerAtStart = true;
  } else {
    next = list->GetNext(arc);
  }
  if (!prev || !next || prev == arc || next == arc || next->IsStart()) return false;
  VEC* beforePrev = list->GetPrev(prev);
  if (!beforePrev || VEC::IsBezier(prev) || VEC::IsBezier(next)) return false;

  // Both neighbours as segments pointing toward the corner.
  SAVEC before, after;
  before.SetFromVecs(beforePrev, *prev);
  after.SetFromVecs(arc, *next);
  after.SwapEnds();
  FPOINT crossing[2];
  bool met = false;
  for (int i = 0; i < kSharpenTries && !met; ++i) {
    met = IntersectSavecs(crossing, before, after, 0, kIntersectMargin) > 0;
    if (!met) {
      before.Extend(static_cast<float>(before.GetLength() * 1.1), 0);
      after.Extend(static_cast<float>(after.GetLength() * 1.1), 0);
    }
  }
  CVecChangeAction* action = nullptr;
  VEC* corner = arc;
  const ARC nextArc = next->ToArc(arc->end);
  if (met) {
    action = BeginChange("Sharpen Corner");
    m_pPick = DeleteSELVEC(m_pPick, true);
    before.SetEndPointKeepTurn(crossing[0]);
    after.SetEndPointKeepTurn(crossing[0]);
    after.SwapEnds();
    prev->flags |= arc->flags & (VT_END | VT_SHARP_TURN);
    list->MarkDeleted(arc);
    TakeSegment(prev, before);
    TakeSegment(next, after);
    if (cornerAtStart) start->end = crossing[0];
    corner = prev;
  } else {
    // The tangent lines at the arc's ends, forward from its start and back
    // from its end.
    const FPOINT a = prev->end;
    const FPOINT b = arc->end;
    const double u = prev->GetEndTangent(beforePrev);
    const double w = arc->GetStartTangentOfNext(next);
    FPOINT x;
    if (IntersectLines(a, a.PlusPolar(FPOLAR(u, kTangentReach)), b,
                       b.PlusPolar(FPOLAR(w, -kTangentReach)), x, true)) {
      action = BeginChange("Sharpen Corner");
      m_pPick = DeleteSELVEC(m_pPick, true);
      // The arc becomes the line to the crossing; the next element starts
      // there.
      arc->flags = (arc->flags & ~kKindBits & ~VT_BLACKOUT) | VT_LINE;
      arc->end = x;
      if (next->flags & VT_ARC) next->SetStartPointWithArc(x, nextArc);
      if (cornerAtStart && arc->IsEnd()) start->end = x;
    }
  }
  if (!action) return false;
  m_pPick = CreateSELVEC(m_pParts, g, kPickNode, corner, &corner->end, true, false);
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  g->Update(0, 0);
  CommitChange(action, m_pPick ? m_pPick->element : corner);
  return true;
}

bool CVecEditTool::SquareUpRoundedStrokeEnd() {
  CGraphic* g = Graphic();
  if (!g || !m_pVecs) return false;
  LIST* selected = m_pPick && m_pPick->IsSelection() ? m_pPick->selection : nullptr;
  if (!selected || selected->GetCount() <= 2) {
    AppMessageBox(TranslateText("Not enough vectors selected."), nullptr,
                  MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return false;
  }
  VECLIST* list = m_pVecs;
  VEC* first = ElementAt(selected, selected->GetFirst());
  VEC* last = ElementAt(selected, selected->GetLast());
  if (PresentIndexOf(list, last) < PresentIndexOf(list, first)) std::swap(first, last);
  VEC* afterFirst = first ? list->GetNext(first) : nullptr;
  VEC* beforeLast = last ? list->GetPrev(last) : nullptr;
  if (!afterFirst || !beforeLast || afterFirst == last || last->IsStart()) return false;
  auto* action =
      new COVDeepAction("Square Up Rounded Stroke End", g, false, 0, __LINE__, __FILE__);

  // Line 1 along the stroke's side into the end, line 2 along the side out.
  const FPOINT f = first->end;
  const double side1 = first->GetStartTangentOfNext(afterFirst);
  const FPOINT l = last->end;
  const double side2 = last->GetEndTangent(beforeLast);
  // The end's farthest reach along line 1.
  double reach = 0;
  const double ux = std::cos(side1), uy = std::sin(side1);
  std::vector<FPOINT> points;
  for (VEC* v = afterFirst; v && v != last; v = list->GetNext(v)) {
    v->ToPoints(list->GetPrev(v)->end, kFlattenStep, static_cast<int>(kMaxFlatPoints), points);
    if (points.size() > kMaxFlatPoints) points.resize(kMaxFlatPoints);
    for (const FPOINT& p : points) {
      const double t = (p.x - f.x) * ux + (p.y - f.y) * uy;
      if (std::fabs(t) > std::fabs(reach)) reach = t;
    }
  }
  const FPOINT foot(static_cast<float>(f.x + reach * ux), static_cast<float>(f.y + reach * uy));
  const FPOINT across = foot.PlusPolar(FPOLAR(side1 + kPi / 2, 1));
  FPOINT p1, p2;
  const bool onSide1 =
      IntersectLines(foot, across, f, f.PlusPolar(FPOLAR(side1, 1)), p1, false);
  const bool onSide2 =
      IntersectLines(foot, across, l, l.PlusPolar(FPOLAR(side2, 1)), p2, false);
  if (!onSide1 || !onSide2 || reach == 0) {
    // Nothing squared: no step either.
    delete action;
    return false;
  }
  m_pPick = DeleteSELVEC(m_pPick, true);
  VEC* firstGone = list->GetNext(afterFirst);
  if (firstGone != last) list->DeleteRange(firstGone, beforeLast);
  afterFirst->flags = (afterFirst->flags & ~kKindBits) | VT_LINE;
  afterFirst->end = p1;
  VEC end(VT_LINE, p2.x, p2.y);
  list->InsertVecAfter(afterFirst, end);
  // The last element now runs on from the second corner as a line.
  last->flags = (last->flags & ~kKindBits) | VT_LINE;
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  action->Commit();
  g->Update(0, 0);
  return true;
}
