// Helpers of the vector edit tool that its operations share: finding a
// loop's open node near a point, closing a loop onto its end, redrawing
// rubber bands, following a replaced list, and making a graphic a mirrored
// shape drawn from one piece.
#include <limits>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// The element at the position among the present elements, the last one for
// a position past the end; null for an empty list or a negative position.
VEC* PresentAtClamped(VECLIST* list, int position) {
  if (!list || position < 0) return nullptr;
  VEC* at = nullptr;
  int i = 0;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v), ++i) {
    at = v;
    if (i == position) break;
  }
  return at;
}

}  // namespace

VEC* CVecEditTool::FindNodeNear(CGraphic* graphic, const VEC* skip, const FPOINT& point) const {
  if (!graphic || !graphic->Vecs || !m_pParts) return nullptr;
  FPOINT local;
  graphic->LayoutToLocalInto(point, local);
  const float tolerance =
      graphic->PixelsToLocalDistance(static_cast<float>(m_pParts->GetPickTolerance()), *m_pParts);
  const FRECT view = m_pParts->GetViewRect();
  VECLIST* list = graphic->Vecs;
  VEC* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
    if (v == skip || !(v->flags & (VT_START | VT_END))) continue;
    const FPOINT at = graphic->LocalToLayoutPoint(v->end.x, v->end.y);
    if (!view.IsInverted() &&
        (at.x < view.left || at.x > view.right || at.y < view.bottom || at.y > view.top))
      continue;
    float distance = 0;
    VEC* prev = v->IsStart() ? nullptr : list->GetPrev(v);
    if (v->HitTest(local, tolerance, prev, &distance, nullptr, HT_NODES_ONLY) != SEL_NODE)
      continue;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = v;
    }
  }
  return best;
}

void CVecEditTool::CloseLoopAtEnd() {
  if (!m_pPick || !m_pPick->element || !m_pVecs) return;
  VEC* start = m_pVecs->FindLoopStart(m_pPick->element);
  VEC* end = start ? m_pVecs->FindLoopEnd(start) : nullptr;
  VEC* first = start ? m_pVecs->GetNext(start) : nullptr;
  if (!start || !end || !first || end == start) return;
  const VEC old = *start;
  start->end = end->end;
  first->SetStartPoint(start->end, &old, nullptr, true);
}

void CVecEditTool::RedrawRubberBands(LIST* elements) {
  CGraphic* g = Graphic();
  if (!g || !elements || !m_pVecs) return;
  for (void* item = elements->GetFirst(); item; item = elements->GetNext(item)) {
    VEC* v = ElementAt(elements, item);
    if (!v) continue;
    VEC* prev = v->IsStart() ? nullptr : m_pVecs->GetPrev(v);
    g->DrawVecXOR(v, prev ? prev : v, nullptr);
  }
}

void CVecEditTool::ChangeVecs() {
  TraceMsg("VET - ChangeVecs");
  CGraphic* g = Graphic();
  if (!g || g->Vecs == m_pVecs) return;
  VECLIST* old = m_pVecs;
  VECLIST* fresh = g->Vecs;
  // Positions among the present elements of the old list, taken while its
  // elements are still there.
  auto position = [&](const VEC* v) { return old && v ? PresentIndexOf(old, v) : -1; };
  const int loopStart = position(m_pLoopStart);
  const int current = position(m_pCurVec);
  const int lastAdded = position(m_pLastAdded);
  const int picked = m_pPick && !m_pPick->IsSelection() ? position(m_pPick->element) : -1;
  const int type = m_pPick ? m_pPick->type : kPickNode;
  const FPOINT point = m_pPick ? m_pPick->pickPoint : FPOINT();
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_pSecondPick = DeleteSELVEC(m_pSecondPick, false);
  m_pVecs = fresh;
  m_pLoopStart = PresentAtClamped(fresh, loopStart);
  m_pCurVec = PresentAtClamped(fresh, current);
  m_pLastAdded = PresentAtClamped(fresh, lastAdded);
  if (VEC* element = PresentAtClamped(fresh, picked))
    m_pPick = CreateSELVEC(m_pParts, g, type, element, &point, true, false);
}

int CVecEditTool::SetOMD(int kind) {
  CGraphic* g = Graphic();
  if (!g || !m_pVecs) return 0;
  VEC* end = m_pPick && !m_pPick->IsSelection() && m_pPick->element ? m_pPick->element
                                                                      : m_pVecs->GetLast();
  if (!end) return 0;
  m_pPick = DeleteSELVEC(m_pPick, true);
  // The end of the drawn piece is the one element with VT_ENDOMD.
  m_pVecs->ClearFlags(VT_ENDOMD);
  end->flags |= VT_ENDOMD;
  g->Type |= EO_HORZMIRROR | EO_SHAPE;
  if (kind == 4) g->Type |= EO_VERTMIRROR;
  g->Update(0, 0);
  // Laid out again about the middle of the page: the piece and its mirror
  // images (the border builder takes the centre as its two values).
  if (m_pParts) {
    const float cx = m_pParts->GetPageWidth() / 2;
    g->RecalcBorder(cx, cx, m_pParts->GetPageHeight() / 2);
  }
  m_pVecs = g->Vecs;
  m_pLoopStart = m_pCurVec = m_pLastAdded = nullptr;
  if (m_pParts) {
    if (HWND work = m_pParts->GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kCmdAfterSetOMD, 0);
  }
  MessageBeep(0);
  return 1;
}
