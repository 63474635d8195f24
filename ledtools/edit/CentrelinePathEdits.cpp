#include "ledtools/edit/CentrelinePathEdits.h"

#include <cmath>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/modules/LEDModule.h"
#include "ledtools/edit/VecChangeAction_LEDRunEdit.h"
#include "neon/NeonTubeEnds.h"
#include "services/settings/GlobalSettings.h"
#include "tools/vecedit/SelVec.h"

namespace {

constexpr const char* kSourceFile = "LEDPropBar";
constexpr DWORD kSegmentKinds = VT_LINE | VT_ARC | VT_BEZIER;
// A pick point this near a node of the picked segment is on that node.
constexpr double kPickOnNode = 1e-5;
// The kind bits a loop start hands over to the element that starts next.
constexpr DWORD kKindBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;

CPartEditor* EditorOf(const SELVEC* pick) {
  return pick && pick->editor ? pick->editor : CPartEditor::GetCurrent();
}

bool IsNeonOnly(CGraphic* g) { return IsNeonGraphic(g) && !CBaseGraphic::HasPF3Flags(g, PF3_LED); }

// "Globals.GapBetweenTubes" plus the neon tube's diameter or the LED
// module's width.
double OpeningGap(CGraphic* g) {
  double width = Globals.GapBetweenTubes;
  if (IsNeonOnly(g))
    width += GetTubeDiameter(g);
  else if (g->LEDParams.Module)
    width += g->LEDParams.Module->GetWidth();
  return width;
}

// The segments of the loop holding v.
int LoopSegments(VECLIST* list, VEC* v) {
  VEC* start = list->FindLoopStart(v);
  int count = 0;
  for (VEC* e = start ? list->GetNext(start) : nullptr; e && !e->IsStart(); e = list->GetNext(e)) {
    ++count;
    if (e->IsEnd()) break;
  }
  return count;
}

}  // namespace

VEC* SplitVector(CGraphic* graphic, SELVEC*& pick, const FPOINT& point, int record) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return nullptr;
  VEC* v = pick->element;
  VECLIST* list = graphic->Vecs;
  if (v->IsStart()) {
    AppMessageBeep(0);
    return nullptr;
  }
  CVecChangeAction_LEDRunEdit* action =
      record != -1 ? new CVecChangeAction_LEDRunEdit(graphic, pick, "Add Vector") : nullptr;
  VEC* prev = list->GetPrev(v);
  graphic->DrawVecXOR(v, prev, nullptr);
  VEC* second = list->SplitVector(v, point);
  if (!second) {
    graphic->DrawVecXOR(v, prev, nullptr);
    delete action;
    AppMessageBeep(0);
    return nullptr;
  }
  graphic->DrawVecXOR(v, prev, nullptr);
  graphic->DrawVecXOR(second, v, nullptr);
  pick->next = second;
  pick = DeleteSELVEC(pick, false);
  if (action) action->Finish(second);
  graphic->FlagRegen(0, 0, 0, 0);
  return second;
}

VEC* MoveToStartEnd(CGraphic* graphic, SELVEC*& pick) {
  TraceMsg("VET - MoveToStartEnd");
  LogHistoryText("VET - MoveToStartEnd");
  if (!graphic || !graphic->Vecs || !pick || !pick->element) {
    pick = DeleteSELVEC(pick, false);
    return nullptr;
  }
  VEC* picked = pick->element;
  pick = DeleteSELVEC(pick, false);
  VECLIST* list = graphic->Vecs;
  if (picked->IsStart()) return picked;
  VEC* oldStart = list->FindLoopStart(picked);
  if (picked->IsEnd() || !oldStart) return oldStart;
  graphic->DrawVecXOR(oldStart, nullptr, nullptr);
  VEC* start = list->MakeLoopStart(picked);
  if (start) graphic->DrawVecXOR(start, nullptr, nullptr);
  if (graphic->Type & EO_TEXTLINE) graphic->Type |= EO_MANKERNED;
  return start;
}

bool BreakLoopAt(CGraphic* graphic, SELVEC*& pick, double gap, VEC** newStart, VEC** newEnd) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return false;
  VECLIST* list = graphic->Vecs;
  VEC* picked = pick->element;
  // A closed loop first starts at the picked node; it then opens there.
  if (list->IsLoopClosed(picked)) picked = MoveToStartEnd(graphic, pick);
  if (!picked || !list->BreakLoopAt(picked, gap, newStart, newEnd)) {
    AppMessageBeep(0);
    return false;
  }
  graphic->FlagRegen(0, 0, 0, 0);
  return true;
}

bool BreakLoopCmd(CGraphic* graphic, SELVEC*& pick, double gap, int record, VEC** newStart,
                  VEC** newEnd, bool widen) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return false;
  TraceMsg("VET - BreakLoopCmd");
  LogHistoryText("VET - BreakLoopCmd");
  CPartEditor* editor = EditorOf(pick);
  if (pick->type != kPickNode) {
    // A pick on a segment: a node first, at the pick point; a pick that
    // falls on one of the segment's nodes opens the loop at that node.
    VEC* element = pick->element;
    const FPOINT at = pick->pickPoint;
    VEC* before = graphic->Vecs->GetPrev(element);
    VEC* node = nullptr;
    if (at.DistanceTo(element->end) <= kPickOnNode)
      node = element;
    else if (before && at.DistanceTo(before->end) <= kPickOnNode)
      node = before;
    if (!node) {
      if (!SplitVector(graphic, pick, at, record)) return false;
      node = element;
    }
    pick = DeleteSELVEC(pick, false);
    pick = CreateSELVEC(editor, graphic, kPickNode, node, &node->end, true, true);
    if (!pick) return false;
    pick->ShowInfo();
  }
  VEC* start = nullptr;
  VEC* end = nullptr;
  if (!BreakLoopAt(graphic, pick, gap, &start, &end)) return false;
  if (widen && start && end) {
    double width = OpeningGap(graphic);
    if (const CLEDModule* module = graphic->LEDParams.Module)
      width = graphic->scale != 0 ? CLEDModule::GetMaxSpacing(module) / graphic->scale
                                  : CLEDModule::GetMaxSpacing(module);
    end = graphic->Vecs->AdjustOpening(start, end, width / 4, width / 4);
  }
  pick = DeleteSELVEC(pick, false);
  if (end) pick = CreateSELVEC(editor, graphic, kPickNode, end, &end->end, true, true);
  if (newStart) *newStart = start;
  if (newEnd) *newEnd = end;
  return true;
}

void CloseOpening(CGraphic* graphic, SELVEC* pick) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return;
  VECLIST* list = graphic->Vecs;
  VEC* start = list->FindLoopStart(pick->element);
  VEC* first = start ? list->GetNext(start) : nullptr;
  VEC* end = start ? list->FindLoopEnd(start) : nullptr;
  if (!first || first->IsStart() || !end || end == start) return;
  const VEC old = *start;
  first->SetStartPoint(end->end, &old, nullptr, true);
  start->end = end->end;
}

void MoveOpening(CGraphic* graphic, SELVEC*& pick, bool record) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return;
  CVecChangeAction_LEDRunEdit* action =
      record ? new CVecChangeAction_LEDRunEdit(graphic, pick, "Move Opening") : nullptr;
  CloseOpening(graphic, pick);
  // The split inside belongs to this step: a step of its own would come
  // back to the closed loop when undone after this one.
  const bool opened = BreakLoopCmd(graphic, pick, OpeningGap(graphic), -1, nullptr, nullptr, true);
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->Update(0, 0);
  if (!action) return;
  if (opened || graphic->Vecs->Checksum() != const_cast<VECLIST*>(action->GetBeforeList())->Checksum())
    action->Finish(pick ? pick->element : nullptr);
  else
    delete action;
}

void DeleteVector(CGraphic* graphic, SELVEC* pick) {
  if (!graphic || !graphic->Vecs || !pick || !pick->element) return;
  VECLIST* list = graphic->Vecs;
  VEC* v = pick->element;
  VEC* prev = list->GetPrev(v);
  VEC* next = list->GetNext(v);
  auto* action = new CVecChangeAction_LEDRunEdit(graphic, pick, "Delete Vector");
  const bool wasStart = v->IsStart();
  const bool wasEnd = v->IsEnd();
  VEC* loopStart = list->FindLoopStart(v);
  const bool closed = wasEnd && !wasStart && loopStart && list->IsLoopClosed(v);
  const ARC nextArc = next ? next->ToArc(v->end) : ARC();
  if (prev) prev->flags |= v->flags & (VT_END | VT_SHARP_TURN);
  list->MarkDeleted(v);
  if (wasStart && next) next->flags = (next->flags & ~kKindBits) | VT_START;
  if (next && !wasEnd && prev) {
    next->SetStartPointWithArc(prev->end, nextArc);
  } else if (prev) {
    // A closed loop stays closed: the element before now ends on the start.
    if (closed && prev != loopStart && !prev->IsStart())
      prev->SetEndPoint(loopStart->end, list->GetPrev(prev));
    if (VEC* start = list->FindLoopStart(prev)) graphic->CalcLoopDirection(start, 1);
  }
  action->Finish(prev);
}

int RemoveTinyVectors(CGraphic* graphic, const FPOINT& layoutPoint, double radius, double longest,
                      double cornerAngle) {
  if (!graphic || !graphic->Vecs) return 0;
  const FPOINT p = graphic->LayoutToLocal(layoutPoint);
  const double r = graphic->LayoutToLocalDistance(static_cast<float>(radius));
  VECLIST* list = graphic->Vecs;
  CPartEditor* editor = CPartEditor::GetCurrent();
  int deleted = 0;
  for (VEC* v = list->GetFirst(); v;) {
    VEC* prev = list->GetPrev(v);
    VEC* next = list->GetNext(v);
    const bool segment = (v->flags & kSegmentKinds) && !v->IsStart() && prev;
    // The loop's only segment stays, and so does either of a closed loop's
    // two (a ring of two arcs): the one left would close on itself and the
    // ring would be gone.
    const bool alone = segment && ((prev->IsStart() && v->IsEnd()) ||
                                   (list->IsLoopClosed(v) && LoopSegments(list, v) <= 2));
    if (!segment || alone || !(v->end.DistanceTo(p) < r) ||
        !(graphic->LocalToLayoutDistance(v->Length(prev->end)) < longest) ||
        !(std::fabs(list->JointAngleAt(v)) < cornerAngle)) {
      v = next;
      continue;
    }
    SELVEC* pick = CreateSELVEC(editor, graphic, kPickNode, v, &v->end, true, true);
    if (!pick) {
      v = next;
      continue;
    }
    if (deleted == 0) StartActionGroup("Remove Tiny", __LINE__, kSourceFile);
    // The pick's element is the list's own, not the closing loop's end.
    pick->element = v;
    DeleteVector(graphic, pick);
    pick = DeleteSELVEC(pick, false);
    ++deleted;
    // The walk starts again: the neighbours of what went have changed.
    v = list->GetFirst();
  }
  if (deleted) {
    StopActionGroup(__LINE__, kSourceFile, true);
    graphic->FlagRegen(0, 0, 0, 0);
  }
  return deleted;
}
