// The vector list's loop operations that work on its loops as a whole:
// nesting order, crossing loops, loops out of sequence, moving and copying
// whole loops. The nesting and crossing algorithms are free functions of
// geometry/reorder; these members call them.
#include <algorithm>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/reorder/ReorderLoops.h"
#include "geometry/veclist.h"

namespace {

// The "Veclist" trace tag.
constexpr int kVeclistTag = 28;

}  // namespace

int VECLIST::ReorderLoops(LIST* polyline, int flags, CProgressSink* progress, int* result) {
  return ReorderVecListLoops(*this, polyline, flags, result, nullptr, progress);
}

bool VECLIST::HasPolyEnds() {
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if ((v->flags & VT_END) && (v->flags & VT_NEWPOLY)) return true;
  }
  return false;
}

void VECLIST::MoveLoopToBefore(VEC* loop, VEC* target) {
  if (!loop) return;
  VEC* end = FindLoopEnd(loop);
  if (end && GetNext(end) == target && target) {
    DebugTrace(kVeclistTag, "MoveLoopToBefore: Attempted to move adjacent loops");
    return;
  }
  std::vector<VEC*> elements;
  for (VEC* v = loop; v; v = GetNext(v)) {
    elements.push_back(v);
    if (v == end) break;
  }
  if (target && std::find(elements.begin(), elements.end(), target) != elements.end()) return;
  VEC* after = nullptr;
  for (VEC* v : elements) {
    if (target) {
      MoveToBefore(v, target);
    } else {
      MoveToAfter(v, after);
      after = v;
    }
  }
}

int VECLIST::DeleteCrossingLoops(VECLIST* other, bool holesOnly) {
  if (!other) return 1;
  return DeleteLoopsCrossing(*this, *other, holesOnly);
}
