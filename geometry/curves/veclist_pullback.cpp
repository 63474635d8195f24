// Pulling a loop's end back along its own path.
#include "geometry/veclist.h"

VEC* VECLIST::PullBackEnd(VEC* e, const FPOINT& other, double gap, double r) {
  if (!e || e->IsStart()) return e;
  double d = r + gap / 2 - e->end.DistanceTo(other) / 2;
  while (d > 0) {
    VEC* prev = GetPrev(e);
    if (!prev) break;
    const double length = e->Length(prev->end);
    // Whole segments shorter than what is left go, as long as the loop
    // keeps a segment after its start.
    if (length < d && !prev->IsStart()) {
      d -= length;
      prev->flags |= e->flags & VT_END;
      Remove(e);
      e = prev;
      continue;
    }
    ExtendVec(e, -d);
    break;
  }
  return e;
}
