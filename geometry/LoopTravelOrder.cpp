/*
 * Copies the handles into a vector, then repeatedly moves the best remaining one to the new list,
 * so the work grows with the square of the count.
 */
#include "geometry/LoopTravelOrder.h"

#include <vector>

#include "core/GeomConstants.h"
#include "geometry/list.h"
#include "geometry/vec.h"

LIST* SortLoopStartsByTravel(LIST* starts) {
  LIST* ordered = new LIST(static_cast<int>(sizeof(VEC*)), "LPVEC");
  if (!starts) return ordered;
  std::vector<VEC*> remaining;
  for (void* item = starts->GetFirst(); item; item = starts->GetNext(item))
    remaining.push_back(*static_cast<VEC**>(item));
  // Only the handles were held here; the elements they point to are still read below.
  LIST::Destroy(starts);

  FPOINT from(0, 0);
  while (!remaining.empty()) {
    std::size_t best = remaining.size();
    double bestDistance = kInfinite;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      double d = from.DistanceTo(remaining[i]->end);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    // Still size() when no distance was below kInfinite; a NaN distance fails that comparison too
    // and ends up here.
    if (best == remaining.size()) {
      best = 0;
      for (std::size_t i = 1; i < remaining.size(); ++i) {
        if (remaining[i]->end.x < remaining[best]->end.x) best = i;
      }
    }
    VEC* taken = remaining[best];
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
    ordered->AddTail(&taken);
    from = FPOINT(0, taken->end.y);
  }
  return ordered;
}
