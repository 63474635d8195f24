/*
 * Chains sibling loops greedily: each round takes untaken loops sharing one depth and parent,
 * walks them nearest first, then rearranges the list to match. The taken and visited flags persist
 * in the records, so each loop joins one group at most.
 */
#include "geometry/reorder/LoopProximity.h"

#include "core/GeomConstants.h"
#include "geometry/veclist.h"

namespace {

// The nearest record of the group that is not yet visited, or null.
ROLOOP* Nearest(const std::vector<ROLOOP*>& group, const FPOINT& from) {
  ROLOOP* best = nullptr;
  double bestDistance = kInfinite;
  for (ROLOOP* r : group) {
    if (r->flags & ROLOOP_VISITED) continue;
    const double d = from.DistanceTo(r->start->end);
    // Testing for no best first yields a loop even at a distance not below kInfinite; ties keep
    // the earlier record.
    if (!best || d < bestDistance) {
      best = r;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

void OrderSiblingLoopsByProximity(std::vector<ROLOOP>& loops, VECLIST& list) {
  for (;;) {
    int level = 0;
    for (const ROLOOP& r : loops) {
      if (!(r.flags & ROLOOP_TAKEN) && r.depth > level) ++level;
    }
    std::vector<ROLOOP*> group;
    const ROLOOP* parent = nullptr;
    for (ROLOOP& r : loops) {
      if ((r.flags & ROLOOP_TAKEN) || r.depth != level) continue;
      if (group.empty()) {
        parent = r.parent;
      } else if (r.parent != parent) {
        // Left untaken, so a later round can group it under its own parent.
        continue;
      }
      r.flags |= ROLOOP_TAKEN;
      group.push_back(&r);
    }
    if (group.empty()) return;

    std::vector<ROLOOP*> chain;
    ROLOOP* current = Nearest(group, parent ? parent->start->end : FPOINT(0, 0));
    while (current) {
      current->flags |= ROLOOP_VISITED;
      chain.push_back(current);
      current = Nearest(group, current->start->end);
    }
    // Works backwards from the last loop, which stays put: for A, B, C, B goes before C, then A
    // before B.
    for (std::size_t i = chain.size(); i-- > 1;) {
      list.MoveLoopToBefore(chain[i - 1]->start, chain[i]->start);
    }
  }
}
