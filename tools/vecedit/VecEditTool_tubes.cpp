// The tube commands of the vector edit tool's neon and LED modes: the
// Beziers of a tube replaced by arcs with the old Bezier handling, a tube
// end joined into the middle of another tube (a T-section, the shortest leg
// doubled back blacked out), a closed tube's opening moved to the pick,
// doublebacks created and taken away, and a tube reversed. Each change is
// one undo step.
#include <cmath>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/LoopJoining.h"
#include "led/modules/LEDModule.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr const char* kSourceFile = "vecedittoolneon";
// The flag word of a T-section's doubleback: a blacked-out line back to
// the T point that ends its loop.
constexpr DWORD kTSectionDoubleback = VT_END | VT_LINE | VT_BLACKOUT | VT_NEONDOUBLEBACK;
// Line joints turning less than this (degrees) are merged after a join.
constexpr double kCollinearTurn = 0.8;

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

bool UseNewBezierCleanup() { return SettingInt("Globals.UseNewBezierCleanupToolForLED", "1") != 0; }

// The length of an element drawn from the start point along its path.
double PathLength(const FPOINT& start, const VEC& v) {
  if (v.IsBezier()) return BEZ::FromVec(start, v).Length(32);
  return v.Length(start);
}

// The path length of the elements after from up to and including to.
double RangeLength(VECLIST* list, VEC* from, VEC* to) {
  double total = 0;
  for (VEC* v = from; v && v != to;) {
    VEC* next = list->GetNext(v);
    if (!next || next->IsStart()) break;
    total += PathLength(v->end, *next);
    v = next;
  }
  return total;
}

// The point at the distance along the element from its start (lines and
// arcs; other kinds answer their start).
FPOINT PointAlong(const FPOINT& start, const VEC& v, double distance) {
  if (v.flags & VT_ARC) {
    const ARC arc = v.ToArc(start);
    if (arc.radius <= 0) return start;
    const double turn = (v.GetSweep() < 0 ? -distance : distance) / arc.radius;
    const double a = arc.centre.AngleTo(start) + turn;
    return arc.centre.PlusPolar(FPOLAR(a, static_cast<float>(arc.radius)));
  }
  if (v.flags & VT_LINE)
    return start.PlusPolar(FPOLAR(start.AngleTo(v.end), static_cast<float>(distance)));
  return start;
}

// Trims an opening between a loop start and its end so that both ends lose
// the same length along their elements: the start moves on along its first
// element, the end back along its own. Elements not longer than the trim
// keep their ends.
void TrimOpening(VECLIST* list, VEC* start, VEC* end, double each) {
  if (!list || !start || !end || each <= 0) return;
  VEC* first = list->GetNext(start);
  if (first && first != end && !first->IsStart() && PathLength(start->end, *first) > each) {
    const VEC old = *start;
    const FPOINT moved = PointAlong(start->end, *first, each);
    first->SetStartPoint(moved, &old, nullptr, true);
    start->end = moved;
  }
  VEC* before = end->IsStart() ? nullptr : list->GetPrev(end);
  if (before && (end->flags & (VT_LINE | VT_ARC))) {
    const double length = PathLength(before->end, *end);
    if (length > each) end->SetLength(before->end, length - each, false);
  }
}

}  // namespace

void CVecEditTool::RemoveBeziers() {
  CGraphic* g = Graphic();
  if (!g) return;
  SetDigMode(true);
  if (!IsNeonOrLEDDigitizing() || !g->Vecs || g->Vecs->GetCount() <= 1) return;
  if (!UseNewBezierCleanup() && g->HasBeziers()) {
    auto* step = new COVDeepAction("Remove Beziers", g, false, 0, __LINE__, kSourceFile);
    Deselect();
    g->ReplaceBeziersWithArcs(false, 0);
    m_pVecs = g->Vecs;
    m_pCurVec = m_pLoopStart = m_pLastAdded = nullptr;
    step->Commit();
  }
  g->FlagRegen(0, 0, 0, 0);
  RegenerateNeon(0);
}

int CVecEditTool::JoinTSection(bool record) {
  CGraphic* g = Graphic();
  if (!g || !IsNeonGraphic(g) || !m_pPick || !m_pPick->element || !g->Vecs) return 0;
  VECLIST* list = g->Vecs;
  VEC* branch = m_pPick->element;
  if (!branch->IsStart() && !branch->IsEnd()) return 0;
  const FPOINT p = branch->end;
  const float w = GetTubeDiameter(g);
  // The target: the first element off the branch's own loop within the
  // tube diameter of the branch end.
  VEC* ownStart = list->FindLoopStart(branch);
  VEC* ownEnd = list->FindLoopEnd(branch);
  VEC* target = nullptr;
  bool nodeHit = false;
  float best = 10000000.0f;
  bool inOwn = false;
  VEC* prev = nullptr;
  for (VEC* v = list->GetFirst(); v; prev = v, v = list->GetNext(v)) {
    if (v == ownStart) inOwn = true;
    if (inOwn) {
      if (v == ownEnd) inOwn = false;
      continue;
    }
    if (v->flags & (VT_NEONTUBE | VT_NEONHOUSING)) continue;
    const int hit =
        v->HitTest(p, -std::max(w, 0.001f), v->IsStart() ? nullptr : prev, &best, nullptr, 0);
    if (hit != SEL_NONE) {
      target = v;
      nodeHit = hit == SEL_NODE;
      break;
    }
  }
  if (!target) return 0;
  COVDeepAction* step =
      record ? new COVDeepAction("Join T-Section", g, false, 0, __LINE__, kSourceFile) : nullptr;
  MessageBeep(MB_OK);
  if (nodeHit && (target->IsStart() || target->IsEnd())) {
    Deselect();
    JoinLoops(g, branch, target, false, 0);
  } else {
    const int branchIndex = list->GetIndex(branch);
    const int targetIndex = list->GetIndex(target);
    RefreshNeonState();
    RemoveTubeElements(g, nullptr);
    list = g->Vecs;
    // The tube elements went: the two are found again by position among
    // the elements that are not tube elements.
    branch = static_cast<VEC*>(list->GetAt(branchIndex));
    target = static_cast<VEC*>(list->GetAt(targetIndex));
    if (!branch || !target) {
      if (step) {
        step->ReleaseData();
        delete step;
      }
      return 0;
    }
    VEC* tNode = target;
    if (!nodeHit) {
      // The target split at the branch end; the first half ends there.
      const int type = (target->flags & VT_LINE)  ? kPickLine
                       : (target->flags & VT_ARC) ? kPickArc
                                                  : kPickBezier;
      m_pPick = DeleteSELVEC(m_pPick, false);
      m_pPick = CreateSELVEC(m_pParts, g, type, target, &p, false, false);
      // The split inserts an element: the branch keeps its item, not its
      // position.
      const int index = list->GetIndex(branch);
      const bool after = targetIndex < index;
      VEC* second = AddVector(p, -1, nullptr, true);
      if (g->Vecs != list || !list->ContainsPresent(branch))
        branch = static_cast<VEC*>(g->Vecs->GetAt(after && second ? index + 1 : index));
      list = g->Vecs;
      tNode = second ? list->GetPrev(second) : nullptr;
      if (tNode) g->DrawHandleAt(tNode->end, 0);
    }
    m_pPick = DeleteSELVEC(m_pPick, false);
    if (tNode && branch) BuildTSection(branch, tNode);
  }
  ChangeVecs();
  // The joined loops end the digitizing of the old ones.
  m_pCurVec = m_pLoopStart = m_pLastAdded = nullptr;
  g->Vecs->MergeCollinearLines(kCollinearTurn);
  RefreshNeonState();
  g->FlagRegen(0, 0, 0, 0);
  m_Mode |= VEM_CHANGED;
  if (step) step->Commit();
  return 1;
}

void CVecEditTool::BuildTSection(VEC* branchEnd, VEC* tNode) {
  CGraphic* g = Graphic();
  VECLIST* list = g->Vecs;
  const FPOINT p = tNode->end;
  // The branch runs from the T point outwards.
  const int tIndex = list->GetIndex(tNode);
  VEC* branchStart = branchEnd;
  if (!branchEnd->IsStart()) {
    branchStart = g->ReverseLoop(branchEnd);
    list = g->Vecs;
    tNode = static_cast<VEC*>(list->GetAt(tIndex));
  }
  if (!branchStart || !tNode) return;
  float branchLength = 0;
  list->GetLoopLength(branchStart, &branchLength);
  VEC* s = list->FindLoopStart(tNode);
  VEC* x = list->FindLoopEnd(tNode);
  const double l1 = RangeLength(list, s, tNode);
  const double l2 = RangeLength(list, tNode, x);
  TraceMsg("T-section: branch %f, legs %f and %f", branchLength, l1, l2);
  if (branchLength < l1 && branchLength < l2) {
    // The branch is the shortest: the target splits in two at T, the branch
    // follows the first half, doubles back to T and the second half goes on.
    tNode->flags |= VT_END | VT_NEWPART;
    VEC secondStart(VT_START, p.x, p.y);
    VEC* second = static_cast<VEC*>(list->InsertAfter(tNode, &secondStart));
    const int secondIndex = list->GetIndex(second);
    VEC* joined = JoinLoops(g, tNode, branchStart, true, 0);
    list = g->Vecs;
    VEC* end = joined ? list->FindLoopEnd(joined) : nullptr;
    if (!end) return;
    VEC back(kTSectionDoubleback, p.x, p.y);
    VEC* doubleback = static_cast<VEC*>(list->InsertAfter(end, &back));
    end->flags &= ~VT_END;
    // The second half's start sits after the branch now.
    second = doubleback ? list->GetNext(doubleback) : nullptr;
    if (!second || !second->IsStart()) second = static_cast<VEC*>(list->GetAt(secondIndex));
    if (doubleback && second && second->IsStart()) JoinLoops(g, doubleback, second, true, 0);
  } else {
    // The shorter target leg is doubled back: it is made the loop's last
    // (the loop is reversed in place, its start and end slots kept).
    if (l1 < l2) g->ReverseLoop(s);
    if (!x) return;
    x->flags &= ~(VT_END | VT_NEWPART);
    VEC back(kTSectionDoubleback, p.x, p.y);
    VEC* doubleback = static_cast<VEC*>(list->InsertAfter(x, &back));
    if (doubleback) JoinLoops(g, doubleback, branchStart, true, 0);
  }
}

void CVecEditTool::RemoveDoublebacks() {
  CGraphic* g = Graphic();
  if (!g || !g->Vecs || !m_pPick || !m_pPick->element) return;
  VECLIST* list = g->Vecs;
  VEC* v = list->FindLoopStart(m_pPick->element);
  while (v) {
    VEC* next = list->GetNext(v);
    if ((v->flags & VT_NEONDOUBLEBACK) && v->IsStart() && next) {
      // The next element takes over the start.
      next->flags = v->flags & ~VT_NEONDOUBLEBACK;
      next->aux = FPOINT(0, 0);
      list->Remove(v);
    } else if ((v->flags & VT_NEONDOUBLEBACK) && v->IsEnd() && !v->IsStart()) {
      if (VEC* before = list->GetPrev(v))
        before->flags = (before->flags | VT_END) & ~VT_NEONDOUBLEBACK;
      list->Remove(v);
    }
    v = next;
  }
}

void CVecEditTool::MoveOpening() {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || !m_pPick->element || m_pPick->IsSelection() || !g->Vecs) return;
  if (!(m_pPick->flags & kPickLoopClosed)) return;
  CVecChangeAction* action = BeginChange("Move Opening");
  InvalidateGraphicInEditor(g);
  const bool led = CBaseGraphic::HasPF3Flags(g, PF3_LED);
  if (IsNeonOrLEDDigitizing()) {
    RemoveTubeElements(g, nullptr);
    m_pVecs = g->Vecs;
    RemoveDoublebacks();
  }
  CloseLoopAtEnd();
  const float w = GetTubeDiameter(g);
  const float gap = SettingFloat("Globals.GapBetweenTubes", ".125") + w;
  VEC* z = BreakLoopCmd(gap);
  m_pVecs = g->Vecs;
  if (!z) {
    DropChange(action);
    return;
  }
  VEC* a = m_pVecs->FindLoopStart(z);
  if (SettingInt("Globals.ForceTubeEndGap", "1") && a && a != z) {
    VEC* before = z->IsStart() ? nullptr : m_pVecs->GetPrev(z);
    if (!UseNewBezierCleanup() || !(z->flags & (VT_BEZIER | VT_LINE))) {
      const double e = g->LayoutToLocalLength(SettingFloat("Globals.TubeEndGap", "1.5"));
      const double d = a->end.DistanceTo(z->end);
      TrimOpening(m_pVecs, a, z, w + e / 2 - d / 2);
    } else if (before) {
      // Only the new end is cut back, by half the module's spacing; a
      // module record without a spacing counts as no module.
      double spacing = CLEDModule::GetMaxSpacing(g->LEDParams.Module);
      if (spacing <= 0) spacing = CLEDModule::GetMaxSpacing(nullptr);
      const double cut = spacing / 2;
      if (z->flags & VT_BEZIER) {
        BEZ curve = BEZ::FromVec(before->end, *z);
        const double length = curve.Length(32) - cut;
        if (length > 0 && curve.ShortenTo(length) > 0) {
          const DWORD flags = z->flags;
          z->SetBezier(curve.p1, curve.p2, curve.p3);
          z->flags = flags;
        }
      } else {
        const double length = before->end.DistanceTo(z->end) - cut;
        // No element of a run keeps a length of zero or less.
        if (length > 0) z->SetLength(before->end, length, false);
      }
    }
  }
  if (IsNeonOrLEDDigitizing()) {
    if (IsNeonGraphic(g) && !led && SettingInt("Globals.AlwaysCreateDoublebacks", "0"))
      AddDoublebacks(g, false, SettingInt("Globals.DBEnd", "1") == 1);
    RegenerateNeon(0);
  }
  m_Mode |= VEM_CHANGED;
  g->FlagRegen(0, 0, 0, 0);
  g->RecalcBoundsDefault();
  g->Update(0, 0);
  CommitChange(action, m_pPick ? m_pPick->element : nullptr);
}

void CVecEditTool::CreateDoubleback() {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || !m_pPick->element || m_pPick->IsSelection()) return;
  VEC* picked = m_pPick->element;
  if (!picked->IsStart() && !picked->IsEnd()) return;
  const int index = g->Vecs->GetIndex(picked);
  CVecChangeAction* action = BeginChange("Create Doubleback");
  InvalidateGraphicInEditor(g);
  RemoveTubeElements(g, nullptr);
  m_pVecs = g->Vecs;
  picked = static_cast<VEC*>(m_pVecs->GetAt(index));
  VEC* added = picked ? AddDoublebackAtEnd(g, picked) : nullptr;
  if (!added) {
    RegenerateNeon(0);
    DropChange(action);
    return;
  }
  m_Mode |= VEM_CHANGED;
  g->FlagRegen(0, 0, 0, 0);
  RegenerateNeon(0);
  g->Update(0, 0);
  m_pPick = DeleteSELVEC(m_pPick, false);
  CommitChange(action, added);
}

void CVecEditTool::ReverseTube() {
  CGraphic* g = Graphic();
  if (!g || !g->Vecs || !m_pLastAdded || !g->Vecs->ContainsPresent(m_pLastAdded)) return;
  VEC* start = g->Vecs->FindLoopStart(m_pLastAdded);
  if (!VEC::IsStart(start)) return;
  CVecChangeAction* action = BeginChange("Reverse Loop");
  Deselect();
  m_pLastAdded = g->ReverseLoop(start);
  m_pVecs = g->Vecs;
  g->FlagRegen(0, 0, 0, 0);
  RegenerateNeon(0);
  g->Update(0, 0);
  TraceMsg("last selected type = 0x%X", m_pLastAdded ? m_pLastAdded->flags : 0u);
  CommitChange(action, m_pLastAdded);
}

bool CVecEditTool::OnTubeCommand(UINT id) {
  const bool pick = m_pPick != nullptr;
  const bool element = pick && m_pPick->element && !m_pPick->IsSelection();
  switch (id) {
    case kCmdMoveOpening:
      if (element) MoveOpening();
      return true;
    case kCmdCreateDoubleback:
      if (element) CreateDoubleback();
      return true;
    case kCmdJoinTSection:
      if (pick) JoinTSection(true);
      return true;
    case kCmdReverseNeonLoop:
      if (pick) ReverseTube();
      return true;
    case kCmdStartNeon:
      RemoveBeziers();
      return true;
    default:
      return false;
  }
}

void CVecEditTool::RefreshModeAndCursor() {
  CGraphic* g = Graphic();
  const bool tube = g && (IsNeonGraphic(g) || CBaseGraphic::HasPF3Flags(g, PF3_LED));
  if (tube || IsNeonOrLEDDigitizing()) {
    SetDigMode(true);
    RemoveBeziers();
    if (g && IsNeonGraphic(g) && (g->Type & EO_TEXTLINE) && g_TextEngine)
      g_TextEngine->ClearTextFlag(g, 0);
  }
  SetCsrHandle();
  if (m_hCursor) SetCursor(m_hCursor);
  // A neon or LED graphic taken by the running tool brings its bar.
  ShowModePropBar(false);
}
