// Deleting runs of nodes with the vector edit tool: every node in a box, the
// run between two nodes of one loop (Alt-click), and the axis squaring the
// bridge of such a run uses. Each deletion is one step "Delete Vectors".
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/arc.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr DWORD kKindBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;
// A bridge becomes an arc only when it would turn by more than 2 degrees.
constexpr double kMinBridgeSweep = 0.034906585044444445;

double SettingDouble(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : std::atof(fallback);
}

bool InBox(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  return p.x >= std::fmin(a.x, b.x) && p.x <= std::fmax(a.x, b.x) && p.y >= std::fmin(a.y, b.y) &&
         p.y <= std::fmax(a.y, b.y);
}

}  // namespace

VEC* CVecEditTool::DeleteVecsInRect(const FPOINT& corner1, const FPOINT& corner2) {
  CGraphic* g = Graphic();
  if (!g || !m_pVecs) return nullptr;
  CVecChangeAction* action = BeginChange("Delete Vectors");
  auto layout = [&](const VEC* v) { return g->LocalToLayoutPoint(v->end.x, v->end.y); };
  for (VEC* v = m_pVecs->GetFirst(); v; v = m_pVecs->GetNext(v)) {
    if (v->IsStart() && InBox(layout(v), corner1, corner2)) {
      TraceMsg("Starting point found in selection!");
      MessageBeep(0);
      CommitChange(action, nullptr);
      return nullptr;
    }
  }
  m_pPick = DeleteSELVEC(m_pPick, true);
  // The last element kept: the successor of a deleted run starts at its end.
  VEC* kept = nullptr;
  // Where the last deletion left the path: its re-fitted successor, or the
  // kept element that now ends the loop.
  VEC* left = nullptr;
  for (VEC* v = m_pVecs->GetFirst(); v;) {
    VEC* next = m_pVecs->GetNext(v);
    if (v->IsStart() || (v->flags & VT_NEONTUBE) || !kept || !InBox(layout(v), corner1, corner2)) {
      kept = v;
      v = next;
      continue;
    }
    g->DrawVecXOR(v, kept, next);
    kept->flags |= v->flags & (VT_END | VT_SHARP_TURN);
    const bool wasEnd = v->IsEnd();
    const ARC nextArc = next && !wasEnd ? next->ToArc(v->end) : ARC();
    m_pVecs->MarkDeleted(v);
    left = kept;
    if (next && !wasEnd) {
      next->SetStartPointWithArc(kept->end, nextArc);
      g->DrawVecXOR(next, kept, nullptr);
      left = next;
    }
    v = next;
  }
  m_pCurVec = m_pLastAdded = nullptr;
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  CommitChange(action, nullptr);
  g->Update(0, 0);
  return left;
}

int CVecEditTool::SnapToAxis(FPOINT& point, VEC* element, double toleranceDegrees, bool move) {
  if (!element) return 0;
  const FPOINT e = element->end;
  double d = std::atan2(point.y - e.y, point.x - e.x);
  if (d < 0) d += 2 * kPi;
  const double tolerance = toleranceDegrees * kPi / 180;
  auto near = [&](double axis) { return std::fabs(d - axis) < tolerance; };
  int result = 0;
  if (near(kPi / 2) || near(3 * kPi / 2))
    result = 2;
  else if (near(0) || near(2 * kPi) || near(kPi))
    result = 1;
  if (result == 0) return 0;
  float* pointAxis = result == 2 ? &point.x : &point.y;
  const float endAxis = result == 2 ? e.x : e.y;
  if (!move) {
    *pointAxis = endAxis;
    return result;
  }
  // The two meet half way; the element is re-fitted to its new end.
  const float middle = (*pointAxis + endAxis) / 2;
  *pointAxis = middle;
  FPOINT newEnd = e;
  (result == 2 ? newEnd.x : newEnd.y) = middle;
  CGraphic* g = Graphic();
  VEC* prev = element->IsStart() || !m_pVecs ? nullptr : m_pVecs->GetPrev(element);
  if (g) g->DrawVecXOR(element, prev, nullptr);
  if (prev) {
    const ARC old = element->ToArc(prev->end);
    element->SetEndPointWithArc(newEnd, prev->end, &old);
  } else {
    element->end = newEnd;
  }
  if (g) g->DrawVecXOR(element, prev, nullptr);
  return result;
}

VEC* CVecEditTool::IsStartIn(VEC* picked, VEC* clicked, const FPOINT& point, bool straight) {
  CGraphic* g = Graphic();
  VECLIST* list = m_pVecs;
  if (!g || !list || !picked || !clicked || picked == clicked) return nullptr;
  VEC* start = list->FindLoopStart(picked);
  if (!start || start != list->FindLoopStart(clicked)) return nullptr;
  const bool closed = list->IsLoopClosed(start);
  CVecChangeAction* action = BeginChange("Delete Vectors");
  m_pPick = DeleteSELVEC(m_pPick, true);
  // The nodes are the elements' end points; a closed loop's end node is its
  // start's.
  auto node = [&](VEC* v) { return closed && v->IsEnd() ? start : v; };
  VEC* first = node(picked);
  VEC* second = node(clicked);
  bool swapped = false;
  if (PresentIndexOf(list, second) < PresentIndexOf(list, first)) {
    TraceMsg("Swapping pVec/pEnd");
    std::swap(first, second);
    swapped = true;
  }
  if (first == second) {
    DropChange(action);
    return nullptr;
  }
  // The run: the elements after the first node up to the second.
  auto runOf = [&](VEC* a, VEC* b) {
    std::vector<VEC*> run;
    for (VEC* v = list->GetNext(a); v; v = list->GetNext(v)) {
      run.push_back(v);
      if (v == b) break;
    }
    return run;
  };
  std::vector<VEC*> run = runOf(first, second);
  if (run.size() > 1 && closed) {
    float loopLength = 0;
    VEC* end = list->GetLoopLength(start, &loopLength);
    float runLength = 0;
    for (VEC* v : run) runLength += v->Length(list->GetPrev(v)->end);
    if (end && loopLength - runLength < runLength) {
      // The short way runs through the loop's start: the second node
      // becomes the start, and the run goes from it to the first node.
      TraceMsg("IsStartIn() - moving start/end point");
      const int loopCount = PresentIndexOf(list, end) - PresentIndexOf(list, start) + 1;
      const int s = PresentIndexOf(list, second) - PresentIndexOf(list, start);
      // The first node at the loop start moves with the old end element.
      const int f = first == start ? 0 : PresentIndexOf(list, first) - PresentIndexOf(list, start);
      start = list->MakeLoopStart(second);
      if (!list->FindLoopEnd(start)) {
        AppMessageBox(TranslateText("Internal error (no end vector found)"), nullptr, MB_OK | MB_ICONERROR);
        CommitChange(action, start);
        return nullptr;
      }
      second = static_cast<VEC*>(list->GetAt(PresentIndexOf(list, start) + (loopCount - 1 - s) + f));
      first = start;
      swapped = !swapped;
      run = runOf(first, second);
    }
  }
  const FPOINT from = first->end;
  TraceMsg(" 1 %ld  mid %ld  2 %ld", static_cast<long>(PresentIndexOf(list, first)),
           static_cast<long>(PresentIndexOf(list, first) + 1 + static_cast<long>(run.size() - 1) / 2),
           static_cast<long>(PresentIndexOf(list, second)));
  // The middle of the nodes that go, or of the two nodes.
  FPOINT middle((from.x + second->end.x) / 2, (from.y + second->end.y) / 2);
  if (run.size() > 1) {
    const int iMid = static_cast<int>(run.size() - 1) / 2;
    TraceMsg("iMid %d", iMid);
    middle = run[iMid]->end;
  }
  for (VEC* v : run) g->DrawVecXOR(v, list->GetPrev(v), nullptr);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) list->MarkDeleted(run[i]);
  VEC* bridge = second;
  // The bridge ends at the second node snapped as the editor snaps points.
  FPOINT to = bridge->end;
  if (m_pParts) {
    FPOINT layout = g->LocalToLayoutPoint(to.x, to.y);
    const FPOINT before = layout;
    if (m_pParts->SnapPointByOffset(layout, before.x, before.y, 0, 0, nullptr) != 0)
      g->LayoutToLocalInto(layout, to);
  }
  const ARC through = pARCl(from, middle, to);
  if (!straight && through.radius > 0 && std::fabs(through.sweep) > kMinBridgeSweep) {
    TraceMsg("MidPt %.4f,%.4f", middle.x, middle.y);
    bridge->SetArcOrLine(from, middle, to,
                         (bridge->flags & ~kKindBits) | VT_ARC | (first->flags & (VT_CW | VT_CCW)));
  } else {
    SnapToAxis(to, first, SettingDouble("Globals.aSnapAngle", "5"), true);
    bridge->flags = (bridge->flags & ~kKindBits) | VT_LINE;
    bridge->end = to;
  }
  // A closed loop stays closed inside the step.
  if (closed) list->CloseLoop(start);
  g->DrawVecXOR(bridge, list->GetPrev(bridge), nullptr);
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  VEC* result = swapped ? list->GetPrev(bridge) : bridge;
  CommitChange(action, bridge);
  return result;
}
