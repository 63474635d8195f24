// Loop-level helpers built on the loop records: joining open loops whose
// ends touch, moving a loop's start, removing single-node loops and
// grouping loops by overlapping bounds.
#include <vector>

#include "geometry/RectTests.h"
#include "geometry/veclist.h"
#include "geometry/vecloop.h"

VECLIST* VECLIST::JoinTouchingLoops() {
  VECLIST* result = NewResultList();
  VEC* start = nullptr;
  for (VEC* e = GetFirst(); e;) {
    result->AddVec(*e);
    if (e->IsStart()) start = e;
    // Every element already walked is absent, so the search finds only
    // elements of later loops.
    VEC* end = e;
    while (end->IsEnd() && start && !(end->end.x == start->end.x && end->end.y == start->end.y)) {
      VEC* touching = FindTouchingElement(this, start, end);
      if (!touching) break;
      VEC* copyOfEnd = result->GetLast();
      VEC* joined = AppendLoop(result, this, touching);
      if (!joined) break;
      copyOfEnd->flags &= ~VT_END;
      if (end != e) MarkDeleted(end);
      end = joined;
    }
    if (end != e) MarkDeleted(end);
    // The walk goes on after this element, not after the end of a joined
    // loop: loops lying between the two stay in the result.
    VEC* next = GetNext(e);
    MarkDeleted(e);
    e = next;
  }
  return result;
}

VEC* VECLIST::MoveLoopStart(VEC* v) {
  if (!v) return nullptr;
  if (v->IsStart()) return v;
  VEC* start = FindLoopStart(v);
  if (v->IsEnd() || !start) return start;
  VEC* end = FindLoopEnd(start);
  if (!end || end == v) return start;
  end->flags &= ~(VT_END | VT_NEWPOLY | VT_SHARP_TURN);
  VEC* anchor = end;
  for (VEC* m = GetNext(start); m;) {
    VEC* next = m == v ? nullptr : GetNext(m);
    MoveToAfter(m, anchor);
    anchor = m;
    m = next;
  }
  v->flags |= VT_END;
  start->end = v->end;
  return start;
}

int VECLIST::RemoveSingleNodeLoops() {
  int removed = 0;
  for (VEC* v = GetFirst(); v;) {
    VEC* next = GetNext(v);
    if (v->IsStart() && v->IsEnd()) {
      Remove(v);
      ++removed;
    }
    v = next;
  }
  return removed;
}

void VECLIST::GroupOverlappingLoops(std::vector<VECLOOP>& records, std::size_t index) {
  if (index >= records.size()) return;
  // The group is the closure under overlap; an explicit stack gathers it
  // without recursing once per loop of a long chain.
  std::vector<std::size_t> pending{index};
  records[index].flags |= VECLOOP::kMarked;
  while (!pending.empty()) {
    const FRECT bounds = records[pending.back()].bounds;
    pending.pop_back();
    for (std::size_t q = 0; q < records.size(); ++q) {
      VECLOOP& other = records[q];
      if ((other.flags & VECLOOP::kMarked) || !FRECT_Overlaps(bounds, other.bounds)) continue;
      other.flags |= VECLOOP::kMarked;
      pending.push_back(q);
    }
  }
}
