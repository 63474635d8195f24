#include "graphics/loops/LoopJoining.h"

#include <cmath>

#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"

namespace {

VEC* FindNearest(VECLIST* list, VEC* element, double tolerance, double* distance, DWORD kind) {
  double best = kNoNearestLoop;
  VEC* nearest = nullptr;
  if (list && element) {
    for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
      if (v == element || !(v->flags & kind)) continue;
      const double d = std::hypot(v->end.x - element->end.x, v->end.y - element->end.y);
      if (d < tolerance && d < best) {
        best = d;
        nearest = v;
      }
    }
  }
  if (distance) *distance = best;
  return nearest;
}

// A neon housing that stands before its loop (attached to what follows).
bool IsPrecedingHousing(const VEC* v) { return VEC::IsAttachedNext(v); }
// A neon housing that stands after its loop (attached to what precedes).
bool IsTrailingHousing(const VEC* v) { return VEC::IsAttachedPrev(v); }

void InternalError(const char* text) {
  AppMessageBox(text, GetProductCaption(), MB_OK | MB_ICONWARNING);
}

}  // namespace

VEC* FindNearestLoopEnd(VECLIST* list, VEC* element, double tolerance, double* distance) {
  return FindNearest(list, element, tolerance, distance, VT_END);
}

VEC* FindNearestLoopStart(VECLIST* list, VEC* element, double tolerance, double* distance) {
  return FindNearest(list, element, tolerance, distance, VT_START);
}

VEC* JoinLoops(CGraphic* graphic, VEC* a, VEC* b, bool, int) {
  if (!graphic || !graphic->Vecs || !a || !b) return nullptr;
  VECLIST* vecs = graphic->Vecs;
  TraceMsg("JoinLoops(): pJoinTo: %f %f", b->end.x, b->end.y);

  // Two ends or two starts: turn a's loop round so that one end meets one
  // start.
  if ((a->IsEnd() && !a->IsStart() && b->IsEnd() && !b->IsStart()) ||
      (a->IsStart() && b->IsStart()))
    a = graphic->ReverseLoop(a);

  VEC* start = a->IsStart() ? a : (b->IsStart() ? b : nullptr);
  VEC* target = start == a ? b : a;
  if (!start || !target || !target->IsEnd()) {
    InternalError("Internal Error: Join Loops 1");
    return nullptr;
  }

  const DWORD direction = target->flags & (VT_CW | VT_CCW);
  VEC* after = vecs->GetNext(target);
  if (IsTrailingHousing(after)) {
    DebugOutFmt(1, "Deleting housing (trailing)...");
    vecs->Remove(after);
  }
  VEC* before = vecs->GetPrev(start);
  if (IsPrecedingHousing(before)) {
    DebugOutFmt(1, "Deleting housing (preceding)...");
    vecs->Remove(before);
  }

  // The two ends of one loop: close it where it is.
  if (vecs->FindLoopEnd(start) == target || vecs->FindLoopStart(target) == start) {
    VEC* first = vecs->GetNext(start);
    if (first) first->SetStartPoint(target->end, start, nullptr, true);
    start->end = target->end;
    graphic->CalcAllLoopDirections();
    return target;
  }

  // Move the starting loop behind the loop end it joins, element by
  // element (its start point goes: the joined end takes its place).
  TraceMsg("JoinLoops: moving vecs");
  VEC* loopEnd = vecs->FindLoopEnd(start);
  VEC* insertAfter = target;
  VEC* v = vecs->GetNext(start);
  for (; v; v = vecs->GetNext(v)) {
    VEC copy = *v;
    copy.flags = (copy.flags & ~(VT_CW | VT_CCW)) | direction;
    insertAfter = static_cast<VEC*>(vecs->InsertAfter(insertAfter, &copy));
    if (v == loopEnd) break;
  }
  VEC* trailing = loopEnd ? vecs->GetNext(loopEnd) : nullptr;
  if (IsTrailingHousing(trailing)) {
    VEC copy = *trailing;
    vecs->InsertAfter(insertAfter, &copy);
  } else {
    trailing = nullptr;
  }
  // The moved originals, the start included, and the housing behind them.
  for (VEC* p = start; p;) {
    VEC* next = vecs->GetNext(p);
    const bool last = p == loopEnd;
    vecs->Remove(p);
    if (last) break;
    p = next;
  }
  if (trailing) vecs->Remove(trailing);

  // The joined end is inside the loop now; the directions are measured
  // on the joined loop.
  target->flags &= ~(VT_END | VT_NEWPOLY | VT_SHARP_TURN);
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->CalcAllLoopDirections();
  return target;
}
