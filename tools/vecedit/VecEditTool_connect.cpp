// Connecting loop ends with the vector edit tool: the connect commands of
// the neon and LED modes, which grow a segment from the picked loop end
// and hand it to the join operation, and the connect box, which joins the
// two loop ends inside it with a line.
#include <algorithm>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/VecText.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/loops/LoopJoining.h"
#include "platform/dialogs/MessageBox.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "tools/vecedit/VecJoin.h"

namespace {

// Joins loop ends in two ways. The connect commands go through StartConnect, which appends a
// segment with AppendDigVec, commits that as a step and starts a join operation meant to finish
// inside the same undo group. ConnectTubes does its whole join at once, in a single step.
// m_pCurVec and m_pLastAdded point into the graphic's list, so the list is taken from the graphic
// again after a loop is reversed or joined.
constexpr const char* kSourceFile = "vecedittoolneon";

bool IsLoopEndpoint(const VEC* v) { return v && (v->IsStart() || v->IsEnd()); }

// A deep step given up before its commit: its copies freed with it.
void Drop(COVDeepAction* step) {
  step->ReleaseData();
  delete step;
}

}  // namespace

VEC* CVecEditTool::RefreshCurrentVec() {
  CGraphic* g = Graphic();
  m_pVecs = g ? g->Vecs : nullptr;
  m_pCurVec = m_pVecs ? m_pVecs->GetLastNonTubeVec() : nullptr;
  // The last added element may have left the list since, so its pointer is followed only once the
  // list confirms it. Otherwise the last non-tube element stays current.
  if (m_pVecs && m_pLastAdded && m_pVecs->ContainsPresent(m_pLastAdded))
    m_pCurVec = m_pVecs->FindLoopEnd(m_pLastAdded);
  return m_pCurVec;
}

VEC* CVecEditTool::AppendDigVec(const VEC& element) {
  CGraphic* g = Graphic();
  if (!g) return nullptr;
  RefreshCurrentVec();
  if (!m_pCurVec || !m_pVecs) {
    m_pLastAdded = g->AddVector(element, false, false, false);
    m_pVecs = g->Vecs;
    return m_pLastAdded;
  }
  VEC fresh = element;
  // VT_END marks a loop's last element, so it passes from the current element to the new one:
  // start, line (end) becomes start, line, line (end). A new start leaves the flag where it is, as
  // the earlier loop still ends there.
  if (!fresh.IsStart()) m_pCurVec->flags &= ~VT_END;
  fresh.flags |= VT_END;
  VEC* inserted = static_cast<VEC*>(m_pVecs->InsertAfter(m_pCurVec, &fresh));
  if (inserted) m_pLastAdded = inserted;
  CGraphic::RecalcBoundsKeepPlace(g);
  return inserted;
}

void CVecEditTool::StartConnect(const char* groupName, const char* stepName, UINT menuMode,
                                int option) {
  CGraphic* g = Graphic();
  if (!m_pPick || !g || !m_pParts) return;
  StartActionGroup(groupName, __LINE__, kSourceFile);
  auto* deep = new COVDeepAction(stepName, g, false, 0, __LINE__, kSourceFile);
  m_pVecs = g->Vecs;
  // The new segment starts one unit along from the last added element's
  // point, or at the current point.
  VEC segment(VT_LINE, 0, 0);
  if (m_pLastAdded && m_pVecs && m_pVecs->ContainsPresent(m_pLastAdded)) {
    segment.end = FPOINT(m_pLastAdded->end.x + 1, m_pLastAdded->end.y);
    if (m_pLastAdded->IsStart()) {
      // The connection grows from the loop's other end.
      Deselect();
      m_pLastAdded = g->ReverseLoop(m_pLastAdded);
      m_pVecs = g->Vecs;
      TraceMsg("last selected type = 0x%X", m_pLastAdded ? m_pLastAdded->flags : 0u);
    }
  } else {
    g->LayoutToLocalInto(m_CurPoint, segment.end);
  }
  RefreshCurrentVec();
  if (m_pCurVec) g->DrawVecXOR(&segment, m_pCurVec, nullptr);
  VEC* added = AppendDigVec(segment);
  deep->SetListItem(added);
  deep->Commit();
  m_MenuMode = menuMode;
  m_OSDFlags &= ~(OSD_MIDPTARC | OSD_CLOSING);
  m_Mode |= VEM_CHANGED;
  if (!added) {
    // With no join to close it later, the group opened above has to be closed here.
    CloseActionGroup(__LINE__, kSourceFile, true);
    return;
  }
  Deselect();
  const FPOINT at = added->end;
  m_pPick = CreateSELVEC(m_pParts, g, kPickNode, added, &at, false, false);
  m_pOp = m_pPick ? StartVecEditOp(&VecJoinProc, m_pParts, g, m_pPick, POINT{0, 0}, 0, true, option)
                  : nullptr;
  // The cast gives null both when no operation was started and when it is of another kind, so
  // either case closes the group at once.
  if (auto* join = dynamic_cast<CVecJoin*>(m_pOp)) {
    // The click on the other loop end closes the group.
    join->closesGroup = true;
  } else {
    CloseActionGroup(__LINE__, kSourceFile, true);
  }
}

void CVecEditTool::ConnectNeonTubes() {
  StartConnect("Connect Neon Tubes", "Start Neon Connect", kCmdConnectNeonTubes, 0);
}

void CVecEditTool::ConnectLEDStrokes() {
  StartConnect("Connect LED Strokes", "Start LED Connect", kCmdConnectLEDStrokes, 0);
}

void CVecEditTool::ConnectLEDRunsWithWire() {
  StartConnect("Connect LED Runs with Wire", "Start LED Connect", kCmdConnectLEDRunsWithWire,
               kJoinBlackout);
}

bool CVecEditTool::ConnectTubes(const FPOINT& corner1, const FPOINT& corner2) {
  CGraphic* g = Graphic();
  if (!g || !g->Vecs) return false;
  FPOINT a, b;
  g->LayoutToLocalInto(corner1, a);
  g->LayoutToLocalInto(corner2, b);
  // The corners may come in any order. The test below is strict, so an end lying exactly on the
  // box's edge is outside.
  const float x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
  const float y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  auto* deep = new COVDeepAction("Connect Tubes", g, false, 0, __LINE__, kSourceFile);
  VECLIST* list = g->Vecs;
  VEC* ends[2] = {nullptr, nullptr};
  int found = 0;
  // Takes the first two ends in list order; further ends in the box are ignored.
  for (VEC* v = list->GetFirst(); v && found < 2; v = list->GetNext(v)) {
    if ((v->flags & VT_NEONTUBE) || !IsLoopEndpoint(v)) continue;
    if (x1 < v->end.x && v->end.x < x2 && y1 < v->end.y && v->end.y < y2) ends[found++] = v;
  }
  if (found < 2) {
    // Nothing changed: the step is dropped unrecorded.
    Drop(deep);
    MessageBeep(MB_OK);
    AppMessageBox(TranslateText("Must select two loop ends to join them"), nullptr, MB_OK);
    return false;
  }
  Deselect();
  VEC* first = ends[0];
  VEC* second = ends[1];
  // The line must run from one loop's end to the other's start. Two ends have the second loop
  // reversed, two starts the first; one of each needs no reversal and is put in order by the swap
  // below.
  if (!first->IsStart() && !second->IsStart()) {
    second = g->ReverseLoop(second);
  } else if (first->IsStart() && second->IsStart()) {
    first = g->ReverseLoop(first);
  }
  list = g->Vecs;
  if (!second || !first) {
    Drop(deep);
    return false;
  }
  if (!second->IsStart()) std::swap(first, second);
  // The new line becomes the last element of the first loop and stops on the second loop's start:
  // for an end at (10,0) and a start at (20,0) it goes to (20,0).
  VEC fresh(VT_END | VT_LINE, second->end.x, second->end.y);
  VEC* added = static_cast<VEC*>(list->InsertAfter(first, &fresh));
  if (!added) {
    Drop(deep);
    return false;
  }
  first->flags &= ~(VT_END | VT_NEWPART);
  TraceMsg("pLoop1 = %s  pLoop2 = %s", VECTypeText(first, false, false),
           VECTypeText(second, false, false));
  TraceMsg("pAdded = %s", VECTypeText(added, false, false));
  VEC* joined = JoinLoops(g, added, second, true, 0);
  m_pVecs = g->Vecs;
  // Both could refer to elements the join did away with. Once they are cleared, RefreshCurrentVec
  // falls back to the last non-tube element.
  m_pCurVec = m_pLastAdded = nullptr;
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  deep->SetListItem(joined);
  deep->Commit();
  Regenerate();
  g->Update(0, 0);
  return true;
}
