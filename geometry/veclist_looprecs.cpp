// Loop-level helpers built on the loop records: joining open loops whose
// ends touch, moving a loop's start, removing single-node loops and
// grouping loops by overlapping bounds.
#include <vector>

#include "geometry/RectTests.h"
#include "geometry/veclist.h"
#include "geometry/vecloop.h"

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
