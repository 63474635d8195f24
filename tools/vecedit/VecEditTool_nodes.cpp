// The node commands of the vector edit tool: turning the picked element
// into a line, an arc or a Bezier, inserting a node and deleting one. Each
// builds its CVecChangeAction before the change, keeps it as the tool's
// last action while it works and commits it once, with the element to pick
// after redo.
#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/dpoint.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "led/LEDData.h"
#include "led/LEDHelpers.h"
#include "led/modules/LEDModule.h"
#include "neon/NeonTubeEnds.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/Mirrorer.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr DWORD kKindBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;
// The flags that stay with the first half of a split element: the loop end,
// a polygon break and a sharp-turn mark move on to the inserted half.
constexpr DWORD kSplitMovesOn = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
// Bezier splits flatten the curve into this many steps.
constexpr int kSplitSteps = 32;
// Toggle Corner turns a smooth joint's control point by 20 degrees.
constexpr double kCornerTurn = 0.34906585044444444;

DPOINT ToD(const FPOINT& p) { return DPOINT(p); }
FPOINT ToF(const DPOINT& p) { return p.ToFPOINT(); }

// One cubic fitted to points[first..last] (two points at least); a span of
// two points is the straight curve between them.
void FitPiece(const DPOINT* points, int first, int last, double tolerance, DPOINT out[4]) {
  const int n = last - first + 1;
  if (n < 3 || FitBezierCurves(out, points + first, n, tolerance) < n) {
    BEZ straight;
    straight.InitFromLine(ToF(points[first]), ToF(points[last]), 1.0 / 3.0);
    out[0] = ToD(straight.p0);
    out[1] = ToD(straight.p1);
    out[2] = ToD(straight.p2);
    out[3] = ToD(straight.p3);
  }
}

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

// The end element cut back by the length along its path: a line when it is
// longer than that, a Bezier at the parameter where that much of its curve
// is left (de Casteljau, the first piece kept).
void ShortenEnd(VEC* end, const FPOINT& start, float cut) {
  if (cut <= 0) return;
  if (end->flags & VT_LINE) {
    const double length = start.DistanceTo(end->end);
    if (length <= cut) return;
    const double f = (length - cut) / length;
    end->end = FPOINT(static_cast<float>(start.x + (end->end.x - start.x) * f),
                      static_cast<float>(start.y + (end->end.y - start.y) * f));
    return;
  }
  const BEZ curve = BEZ::FromVec(start, *end);
  constexpr int kSteps = 64;
  FPOINT points[kSteps + 1];
  curve.Flatten(kSteps, points);
  double left = 0;
  int i = kSteps;
  for (; i > 0 && left < cut; --i) left += points[i].DistanceTo(points[i - 1]);
  if (i <= 0) return;
  const double t = static_cast<double>(i) / kSteps;
  auto lerp = [](const FPOINT& a, const FPOINT& b, double u) {
    return FPOINT(static_cast<float>(a.x + (b.x - a.x) * u), static_cast<float>(a.y + (b.y - a.y) * u));
  };
  const FPOINT a = lerp(curve.p0, curve.p1, t), b = lerp(curve.p1, curve.p2, t),
               c = lerp(curve.p2, curve.p3, t);
  const FPOINT ab = lerp(a, b, t), bc = lerp(b, c, t);
  const DWORD flags = end->flags;
  end->SetBezier(a, ab, lerp(ab, bc, t));
  end->flags = flags;
}

// The open loop's start moved on along its first element until it lies the
// gap from the loop's end.
void WidenEndGap(VECLIST* list, VEC* start, VEC* end, float gap) {
  VEC* first = list->GetNext(start);
  if (!first || first == end || first->IsStart()) return;
  const double now = start->end.DistanceTo(end->end);
  if (now >= gap) return;
  const double a = start->GetStartTangentOfNext(first);
  const VEC old = *start;
  const FPOINT moved = start->end.PlusPolar(FPOLAR(a, static_cast<float>(gap - now)));
  first->SetStartPoint(moved, &old, nullptr, true);
  start->end = moved;
}

}  // namespace

CVecChangeAction* CVecEditTool::BeginChange(const char* name) {
  auto* action = new CVecChangeAction(Graphic(), m_pPick, name);
  m_pLastAction = action;
  return action;
}

void CVecEditTool::CommitChange(CVecChangeAction* action, VEC* element) {
  if (!action) return;
  if (m_pLastAction == action) m_pLastAction = nullptr;
  action->Commit(element);
}

void CVecEditTool::DropChange(CVecChangeAction* action) {
  if (!action) return;
  if (m_pLastAction == action) m_pLastAction = nullptr;
  delete action;
}

void CVecEditTool::AfterVecEdit() {
  m_Mode |= VEM_CHANGED;
  if (CGraphic* g = Graphic()) g->OnVectorPathChanged(0);
  if (m_pPick) m_pPick->ShowInfo();
}

void CVecEditTool::FinishElementEdit() {
  m_Mode |= VEM_CHANGED;
  if (CGraphic* g = Graphic()) {
    g->RecalcBoundsDefault();
    g->Update(0, 0);
  }
}

void CVecEditTool::ToggleVecFlag(DWORD flags, const char* name) {
  if (!m_pPick || !m_pPick->element || !Graphic()) return;
  CVecChangeAction* action = BeginChange(name);
  VEC* v = m_pPick->element;
  if (v->flags & flags)
    v->flags &= ~flags;
  else
    v->flags |= flags;
  CommitChange(action, v);
}

void CVecEditTool::SetVecFlag(DWORD flags, const char* name, bool set) {
  if (!m_pPick || !m_pPick->element || !Graphic()) return;
  CVecChangeAction* action = BeginChange(name);
  VEC* v = m_pPick->element;
  v->flags = set ? (v->flags | flags) : (v->flags & ~flags);
  CommitChange(action, v);
}

void CVecEditTool::SetVecFlags(DWORD toggle, const char* name, DWORD flag2, bool set2, DWORD flag3,
                               bool set3) {
  if (!m_pPick || !m_pPick->element || !Graphic()) return;
  CVecChangeAction* action = BeginChange(name);
  VEC* v = m_pPick->element;
  if (v->flags & toggle)
    v->flags &= ~toggle;
  else
    v->flags |= toggle;
  v->flags = set2 ? (v->flags | flag2) : (v->flags & ~flag2);
  v->flags = set3 ? (v->flags | flag3) : (v->flags & ~flag3);
  CommitChange(action, v);
}

// The pick's element and its start point, or false when the pick has no
// element with a start (a loop start has none).
bool CVecEditTool::PickedSegment(VEC*& element, FPOINT& start) const {
  if (!m_pPick || m_pPick->IsSelection() || !m_pPick->element || !m_pPick->previous) return false;
  element = m_pPick->element;
  if (element->flags & VT_START) return false;
  start = m_pPick->previous->end;
  return Graphic() != nullptr;
}

void CVecEditTool::MakeLine() {
  VEC* v = nullptr;
  FPOINT s;
  if (!PickedSegment(v, s)) return;
  CGraphic* g = Graphic();
  CVecChangeAction* action = BeginChange("Make Line");
  DrawPickHandles(m_pPick);
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  v->flags = (v->flags & ~kKindBits) | VT_LINE;
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  DrawPickHandles(m_pPick);
  // With common point editing the element's twin, the other element over
  // the same two nodes, becomes a line too and is picked.
  if (CBaseGraphic::HasPF3Flags(g, PF3_CVEDITMODE) && m_pVecs) {
    for (VEC* t = m_pVecs->GetFirst(); t; t = m_pVecs->GetNext(t)) {
      VEC* tp = t->IsStart() ? nullptr : m_pVecs->GetPrev(t);
      if (t == v || !tp || !(t->end == v->end) || !(tp->end == s)) continue;
      TraceMsg("Found twin: %s = %s", VEC::Dump(v, false), VEC::Dump(t, false));
      g->DrawVecXOR(t, tp, nullptr);
      t->flags = (t->flags & ~kKindBits) | VT_LINE;
      g->DrawVecXOR(t, tp, nullptr);
      m_pPick = DeleteSELVEC(m_pPick, false);
      m_pPick = CreateSELVEC(m_pParts, g, kPickLine, t, nullptr, true, false);
      break;
    }
  }
  AfterVecEdit();
  FinishElementEdit();
  CommitChange(action, v);
}

void CVecEditTool::MakeArc() {
  VEC* v = nullptr;
  FPOINT s;
  if (!PickedSegment(v, s)) return;
  CGraphic* g = Graphic();
  CVecChangeAction* action = BeginChange("Make Arc");
  const FPOINT e = v->end;
  const float d = static_cast<float>(s.DistanceTo(e) / 10.0);
  const FPOINT middle((s.x + e.x) / 2 + d, (s.y + e.y) / 2 + d);
  DrawPickHandles(m_pPick);
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  v->SetArcFrom3Points(s, middle, e, (v->flags & ~kKindBits & ~VT_BLACKOUT) | VT_ARC);
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  DrawPickHandles(m_pPick);
  // The pick is made again on the element, its arcs taken anew.
  const int type = m_pPick->type;
  const FPOINT point = m_pPick->pickPoint;
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_pPick = CreateSELVEC(m_pParts, g, type, v, &point, true, false);
  AfterVecEdit();
  FinishElementEdit();
  CommitChange(action, m_pPick ? m_pPick->element : v);
}

void CVecEditTool::MakeBezier() {
  VEC* v = nullptr;
  FPOINT s;
  if (!PickedSegment(v, s)) return;
  CGraphic* g = Graphic();
  CVecChangeAction* action = BeginChange("Make Bezier");
  DrawPickHandles(m_pPick);
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  const DWORD kept = v->flags & ~kKindBits;
  if (v->flags & VT_ARC) {
    v->ArcToBezier(s);
  } else {
    BEZ line;
    line.InitFromLine(s, v->end, 0.4);
    v->SetBezier(line.p1, line.p2, line.p3);
  }
  v->flags = kept | VT_BEZIER;
  g->DrawVecXOR(v, m_pPick->previous, nullptr);
  // The new curve's control points show, ready to be dragged.
  DrawPickHandles(m_pPick);
  AfterVecEdit();
  FinishElementEdit();
  CommitChange(action, v);
}

VEC* CVecEditTool::AddVector(const FPOINT& point, int undo, FPOINT* out, bool redraw) {
  AfterVecEdit();
  if (!m_pPick || !m_pPick->element || !Graphic() || !m_pVecs) return nullptr;
  VEC* v = m_pPick->element;
  if ((v->flags & VT_START) || !m_pPick->previous) {
    MessageBeep(0);
    return nullptr;
  }
  CGraphic* g = Graphic();
  CVecChangeAction* action = undo != -1 ? BeginChange("Add Vector") : nullptr;
  const FPOINT s = m_pPick->previous->end;
  const FPOINT e = v->end;
  VEC copy = *v;
  FPOINT split = point;
  if (v->flags & VT_LINE) {
    if (s.y == e.y) {
      split.y = s.y;
    } else if (s.x == e.x) {
      split.x = s.x;
    } else {
      // The foot of the perpendicular from the point onto the line.
      const double dx = e.x - s.x, dy = e.y - s.y;
      const double t = ((point.x - s.x) * dx + (point.y - s.y) * dy) / (dx * dx + dy * dy);
      split = FPOINT(static_cast<float>(s.x + t * dx), static_cast<float>(s.y + t * dy));
    }
    v->end = split;
  } else if (v->flags & VT_ARC) {
    const ARC old = v->ToArc(s);
    const ARC through(s, point, e);
    if (through.radius > 0) {
      const double a = std::atan2(point.y - through.centre.y, point.x - through.centre.x);
      split = FPOINT(static_cast<float>(through.centre.x + through.radius * std::cos(a)),
                     static_cast<float>(through.centre.y + through.radius * std::sin(a)));
    }
    v->SetEndPointWithArc(split, s, &old);
    copy.SetStartPointWithArc(split, old);
  } else if (v->flags & VT_BEZIER) {
    DPOINT points[50];
    const BEZ curve = BEZ::FromVec(s, *v);
    curve.FlattenToDPoints(kSplitSteps, points);
    const int last = kSplitSteps;
    int m = FindNearestPoint(DPOINT(point), points, last + 1);
    // The second curve is fitted from the point before the split: the split
    // stays off both ends so that each piece keeps two points or more.
    m = std::clamp(m, 1, last - 1);
    const double tolerance =
        std::hypot(points[last].x - points[0].x, points[last].y - points[0].y);
    DPOINT first[4], second[4];
    FitPiece(points, 0, m, tolerance, first);
    FitPiece(points, m - 1, last, tolerance, second);
    if (redraw) g->DrawVecXOR(v, m_pPick->previous, nullptr);
    split = ToF(points[m]);
    const DWORD flags = v->flags;
    v->SetBezier(ToF(first[1]), ToF(first[2]), split);
    v->flags = flags;
    copy.SetBezier(ToF(second[1]), ToF(second[2]), e);
    copy.flags = flags;
  } else {
    CommitChange(action, v);
    return nullptr;
  }
  if (out) *out = split;
  v->flags &= ~kSplitMovesOn;
  auto* inserted = static_cast<VEC*>(m_pVecs->InsertAfter(v, &copy));
  m_pPick->next = inserted;
  if (redraw) {
    g->DrawVecXOR(v, m_pPick->previous, nullptr);
    g->DrawVecXOR(inserted, v, nullptr);
  }
  m_pPick->element = nullptr;
  m_pPick = DeleteSELVEC(m_pPick, redraw);
  CommitChange(action, inserted);
  return inserted;
}

void CVecEditTool::InsertNode() {
  if (!m_pPick || !m_pPick->element || !m_pPick->previous || m_pPick->IsSelection()) {
    TraceMsg("IDM_EDIT_VECTOR_INSERTNOW: There's no current and prior vector selected!");
    return;
  }
  CGraphic* g = Graphic();
  VEC* v = m_pPick->element;
  FPOINT at = m_pPick->nearPoint;
  if (m_pPick->type == kPickNode && m_pParts) {
    const double half = g->PixelsToLocal(m_pParts->GetPickTolerance()) / 2;
    if (at.DistanceTo(v->end) <= half) at = v->MidPoint(m_pPick->previous);
  }
  VEC* inserted = AddVector(at, 1, nullptr, false);
  if (!inserted) return;
  m_pPick = CreateSELVEC(m_pParts, g, kPickNode, inserted, &inserted->end, true, false);
  Regenerate();
  g->Update(0, 0);
}

void CVecEditTool::DeleteVec() {
  TraceMsg("VET - DeleteVec");
  if (!m_pPick || !m_pPick->element || m_pPick->IsSelection() || !Graphic() || !m_pVecs) return;
  CGraphic* g = Graphic();
  CVecChangeAction* action = BeginChange("Delete Vector");
  VEC* v = m_pPick->element;
  // The list neighbours (the pick's may stand in across a closed loop).
  VEC* prev = m_pVecs->GetPrev(v);
  VEC* next = m_pVecs->GetNext(v);
  const bool wasStart = (v->flags & VT_START) != 0;
  const bool wasEnd = (v->flags & VT_END) != 0;
  g->DrawVecXOR(v, prev, next);
  if (prev && !wasStart) prev->flags |= v->flags & (VT_END | VT_SHARP_TURN);
  m_pVecs->MarkDeleted(v);
  if (wasStart && next) {
    // The next element becomes the loop start at its own end point, taking
    // the loop's start flags.
    next->flags = (next->flags & ~kKindBits) | VT_START |
                  (v->flags & (VT_CCW | VT_CW | VT_NEWCOLOR | VT_NEWLETTER));
  } else if (next && !wasEnd && prev) {
    next->SetStartPointWithArc(prev->end, m_pPick->nextArc);
    g->DrawVecXOR(next, prev, nullptr);
  } else if (prev) {
    if (VEC* start = m_pVecs->FindLoopStart(prev)) g->CalcLoopDirection(start, 0);
  }
  m_pCurVec = prev && !wasStart ? prev : next;
  m_pLastAdded = m_pCurVec;
  m_pPick->element = nullptr;
  m_pPick = DeleteSELVEC(m_pPick, true);
  if (next && !wasEnd) m_pPick = CreateSELVEC(m_pParts, g, kPickNode, next, nullptr, true, false);
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  CommitChange(action, m_pPick ? m_pPick->element : nullptr);
  g->Update(0, 0);
}

void CVecEditTool::Regenerate() {
  TraceMsg("VET - Regenerate");
  CGraphic* g = Graphic();
  if (!g) {
    TraceMsg("Regenerate - no pPart");
    return;
  }
  // The mode follows the graphic: an LED graphic with modules, a neon one.
  if (CBaseGraphic::HasPF3Flags(g, PF3_LED) && g->LEDParams.Module)
    SetToolType(VEM_LED);
  else if (IsNeonGraphic(g) || (m_Mode & VEM_NEONDIG))
    SetToolType(VEM_NEON);
  if (m_Mode & (VEM_NEON | VEM_LED)) {
    // Neon and LED paths rebuild their tube from the centre lines.
    if (m_pVecs && m_pVecs->GetCount() > 1) RegenEditedTube(g, 0);
  } else if (m_pPick && !m_pPick->IsSelection() && m_pPick->element && m_pVecs &&
             CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_X | PF2_MIRROR_Y)) {
    // A mirrored graphic: the picked loop rebuilt from the edited part, the
    // pick taken again at its position.
    const int position = PresentIndexOf(m_pVecs, m_pPick->element);
    const int type = m_pPick->type;
    VEC* element = m_pPick->element;
    m_pPick = DeleteSELVEC(m_pPick, true);
    if (MirrorLoop(m_pParts, g, element, m_MirrorCentre.x, m_MirrorCentre.y)) {
      if (VEC* again = static_cast<VEC*>(m_pVecs->GetAt(position)))
        m_pPick = CreateSELVEC(m_pParts, g, type, again, nullptr, true, false);
    } else {
      m_pPick = CreateSELVEC(m_pParts, g, type, element, nullptr, true, false);
    }
  }
  // A soft-shadow source casts its shadow anew.
  if (CBaseGraphic::HasPF3Flags(g, PF3_SOFTSHADOW_SOURCE)) g->RegenerateSoftShadow();
  g->Regenerate(0, false, true);
  g->Update(0, 0);
}

void CVecEditTool::UpdateMirrorCentre() {
  CGraphic* g = Graphic();
  if (!g || !m_pVecs || !m_pPick || !m_pPick->element) return;
  if (!CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_X | PF2_MIRROR_Y)) return;
  VEC* start = m_pVecs->FindLoopStart(m_pPick->element);
  if (!start) return;
  const FRECT bounds = m_pVecs->GetLoopBounds(start);
  if (bounds.IsInverted()) return;
  m_MirrorCentre = FPOINT((bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2);
  SetMirrorGuides(m_pParts, g, m_MirrorCentre.x, m_MirrorCentre.y);
}

VEC* CVecEditTool::MoveToStartEnd(bool undo, int* changed) {
  TraceMsg("VET - MoveToStartEnd");
  if (changed) *changed = 0;
  if (!m_pPick || m_pPick->IsSelection() || !m_pPick->element || !m_pVecs || !Graphic())
    return nullptr;
  VEC* picked = m_pPick->element;
  VEC* start = m_pVecs->FindLoopStart(picked);
  VEC* end = m_pVecs->FindLoopEnd(picked);
  // A loop start or end is where the loop already begins.
  if ((picked->flags & (VT_START | VT_END)) || !start || !end) return start;
  CGraphic* g = Graphic();
  // The loop in its new order: the new start at the picked node (the loop
  // keeps its direction, colour and letter marks), the elements after the
  // node up to the old end, then those after the old start up to the node.
  std::vector<VEC> loop;
  VEC head = *start;
  head.end = picked->end;
  loop.push_back(head);
  for (VEC* v = m_pVecs->GetNext(picked); v; v = m_pVecs->GetNext(v)) {
    loop.push_back(*v);
    if (v == end) {
      loop.back().flags &= ~kSplitMovesOn;
      break;
    }
  }
  for (VEC* v = m_pVecs->GetNext(start); v; v = m_pVecs->GetNext(v)) {
    loop.push_back(*v);
    if (v == picked) {
      loop.back().flags |= VT_END;
      break;
    }
  }
  const FPOINT pickPoint = picked->end;
  CVecChangeAction* action = nullptr;
  if (undo) action = BeginChange("Move Start/End");
  m_pPick = DeleteSELVEC(m_pPick, true);
  std::size_t at = 0;
  for (VEC* v = start; v && at < loop.size(); v = m_pVecs->GetNext(v)) *v = loop[at++];
  if (g->Type & EO_TEXTLINE) g->Type |= EO_MANKERNED;
  m_pPick = CreateSELVEC(m_pParts, g, kPickNode, start, &pickPoint, true, false);
  if (changed) *changed = 1;
  CommitChange(action, start);
  return start;
}

bool CVecEditTool::BreakAt(double gap, VEC** startOut, VEC** endOut) {
  if (!m_pPick || !m_pPick->element || !m_pVecs || !Graphic()) return false;
  CGraphic* g = Graphic();
  VEC* node = m_pPick->element;
  VEC* following = m_pPick->next;
  if (!following) {
    MessageBeep(0);
    return false;
  }
  const double length = node->end.DistanceTo(following->end);
  const double g10 = gap != 0 ? gap : length / 10;
  if (m_pPick->flags & kPickLoopClosed) {
    VEC* start = MoveToStartEnd(false, nullptr);
    if (!start) return false;
    VEC* first = m_pVecs->GetNext(start);
    if (!first) return false;
    const double a = start->GetStartTangentOfNext(first);
    const FPOINT moved = start->end.PlusPolar(FPOLAR(a, static_cast<float>(g10)));
    VEC old = *start;
    first->SetStartPoint(moved, &old, nullptr, true);
    start->end = moved;
    g->CalcLoopDirection(start, 0);
    if (startOut) *startOut = start;
    if (endOut) *endOut = m_pVecs->FindLoopEnd(start);
    return true;
  }
  VEC* previous = m_pPick->previous;
  if (!previous || previous == node || (following->flags & VT_START) || (node->flags & VT_START)) {
    MessageBeep(0);
    return false;
  }
  const double a = node->GetEndTangent(previous);
  VEC head = *node;
  head.flags = VT_START | (node->flags & (VT_CCW | VT_CW));
  head.end = node->end.PlusPolar(FPOLAR(a, static_cast<float>(g10)));
  node->flags |= VT_END;
  auto* start = static_cast<VEC*>(m_pVecs->InsertAfter(node, &head));
  following->SetStartPoint(start->end, node, nullptr, true);
  if (startOut) *startOut = start;
  if (endOut) *endOut = node;
  return true;
}

VEC* CVecEditTool::BreakLoopCmd(double gap) {
  TraceMsg("VET - BreakLoopCmd");
  if (!m_pPick || !m_pPick->element || !Graphic()) return nullptr;
  CGraphic* g = Graphic();
  if (m_pPick->type != kPickNode) {
    // A node first at the pick point, inside the step of the break.
    VEC* inserted = AddVector(m_pPick->nearPoint, -1, nullptr, true);
    if (!inserted) return nullptr;
    VEC* node = m_pVecs->GetPrev(inserted);
    m_pPick = CreateSELVEC(m_pParts, g, kPickNode, node, &node->end, true, false);
    if (!m_pPick) return nullptr;
  }
  VEC* end = nullptr;
  if (!BreakAt(gap, nullptr, &end)) return nullptr;
  g->OnVectorPathChanged(0);
  m_pPick = DeleteSELVEC(m_pPick, false);
  if (end) m_pPick = CreateSELVEC(m_pParts, g, kPickNode, end, &end->end, true, false);
  if (IsNeonGraphic(g) && !CBaseGraphic::HasPF3Flags(g, PF3_LED) &&
      SettingInt("Globals.AlwaysCreateDoublebacks", "0"))
    AddDoublebacks(g, false, SettingInt("Globals.DBEnd", "1") == 1);
  return end;
}

void CVecEditTool::BreakLoop() {
  if (!m_pPick || m_pPick->IsSelection() || !m_pPick->element || !Graphic()) return;
  VEC* v = m_pPick->element;
  const bool closed = (m_pPick->flags & kPickLoopClosed) != 0;
  // An open loop's start, or its end picked as a node, is already open.
  if (!closed && ((v->flags & VT_START) || (m_pPick->type == kPickNode && (v->flags & VT_END))))
    return;
  CGraphic* g = Graphic();
  const bool led = CBaseGraphic::HasPF3Flags(g, PF3_LED) || (m_Mode & VEM_LED);
  const bool neon = !led && (IsNeonGraphic(g) || (m_Mode & VEM_NEON));
  CVecChangeAction* action = BeginChange("Break Loop");
  // A tube is opened by a hair first, its ends then set apart below.
  VEC* end = BreakLoopCmd(led || neon ? 0.001 : 0);
  if (!end) {
    DropChange(action);
    return;
  }
  if (led || neon) {
    VEC* start = m_pVecs->IsLoopClosed(end) ? nullptr : m_pVecs->FindLoopStart(end);
    VEC* before = end->IsStart() ? nullptr : m_pVecs->GetPrev(end);
    const bool shortenLED = led && UseNewBezierCleanupForLED() &&
                            before && (end->flags & (VT_LINE | VT_BEZIER));
    if (shortenLED) {
      // The LED stroke's end stays clear of the modules of its start.
      const float cut = CLEDModule::GetMaxSpacing(g->LEDParams.Module) / 2;
      ShortenEnd(end, before->end, cut);
    } else if (SettingInt("Globals.ForceTubeEndGap", "1") && start && start != end) {
      const float gap = g->LayoutToLocalLength(SettingFloat("Globals.TubeEndGap", "1.5")) +
                        2 * GetTubeDiameter(g);
      WidenEndGap(m_pVecs, start, end, gap);
    }
    RegenEditedTube(g, 0);
  }
  m_Mode |= VEM_CHANGED;
  Graphic()->RecalcBoundsDefault();
  Graphic()->Update(0, 0);
  CommitChange(action, m_pPick ? m_pPick->element : end);
}

bool CVecEditTool::DeleteSelectedVecs() {
  if (!m_pPick || !m_pPick->IsSelection() || !m_pVecs || !Graphic()) return false;
  CGraphic* g = Graphic();
  LIST* selected = m_pPick->selection;
  // A loop start cannot go with a selection: nothing changes then.
  for (void* item = selected->GetFirst(); item; item = selected->GetNext(item)) {
    if (VEC::IsStart(ElementAt(selected, item))) {
      MessageBeep(0);
      return false;
    }
  }
  CVecChangeAction* action = BeginChange("Delete Vectors");
  DrawSelectionMarks(g, selected, 0);
  VEC* refitted = nullptr;
  for (void* item = selected->GetFirst(); item; item = selected->GetNext(item)) {
    VEC* v = ElementAt(selected, item);
    if (!v) continue;
    VEC* prev = m_pVecs->GetPrev(v);
    VEC* next = m_pVecs->GetNext(v);
    g->DrawVecXOR(v, prev, next);
    const ARC nextArc = next && prev ? next->ToArc(v->end) : ARC();
    if (prev) prev->flags |= v->flags & (VT_END | VT_SHARP_TURN);
    m_pVecs->MarkDeleted(v);
    if (next && prev && !(v->flags & VT_END)) {
      next->SetStartPointWithArc(prev->end, nextArc);
      g->DrawVecXOR(next, prev, nullptr);
      refitted = next;
    }
  }
  // The selection's elements are gone: the pick goes without redrawing.
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_Mode |= VEM_CHANGED;
  g->RecalcBoundsDefault();
  CommitChange(action, refitted);
  g->Update(0, 0);
  return true;
}

void CVecEditTool::ToggleCorner() {
  if (!m_pPick || m_pPick->IsSelection() || !m_pPick->element || !m_pPick->next || !Graphic())
    return;
  VEC* v = m_pPick->element;
  VEC* next = m_pPick->next;
  if (!VEC::IsBezier(v) && !VEC::IsBezier(next)) return;
  CGraphic* g = Graphic();
  // One undo step for the flag and the control point.
  CActionGroupScope group("Toggle Corner", __LINE__, __FILE__);
  group.DropIfEmpty();
  const bool wasSmooth = (v->flags & VT_TANGENT) != 0;
  ToggleVecFlag(VT_TANGENT, "Toggle Corner");
  if (!VEC::IsBezier(v)) return;
  CVecChangeAction* action = BeginChange("Toggle Corner");
  g->DrawVecXOR(v, m_pPick->previous, next);
  const FPOINT e = v->end;
  const FPOINT cp = v->GetCP2();
  const float reach = static_cast<float>(e.DistanceTo(cp));
  double direction;
  if (wasSmooth) {
    // A corner: the control point turns 20 degrees about the node.
    direction = e.AngleTo(cp) + kCornerTurn;
  } else {
    // Smooth: opposite the next element's start direction.
    direction = v->GetStartTangentOfNext(next) + kPi;
  }
  v->SetCP2(e.PlusPolar(FPOLAR(direction, reach)));
  g->DrawVecXOR(v, m_pPick->previous, next);
  if (m_pPick->previous) VEC_SetTangentFlag(v, m_pPick->previous, next);
  CommitChange(action, v);
}
