// The newer weld of a vector list: the segments of its lines and arcs are
// split wherever they cross or touch and the loops re-linked round each
// split, then the loops are written back and those whose direction does not
// fit their nesting depth are cleaned up.
#include "core/ProgressSink.h"
#include "geometry/optweld/OptWeldList.h"
#include "geometry/reorder/ReorderLoops.h"
#include "geometry/veclist.h"

int VECLIST::OptWeld(DWORD flags) {
  const bool report = !(flags & kOptWeldNoProgress);
  auto Show = [report](int range, int position) {
    if (!report) return;
    ProgramProgress().SetRange2(range);
    ProgramProgress().SetPos2(position);
  };

  // Initialize.
  COptWeldList weld;
  weld.BuildGrid(GetBounds());
  weld.Build(*this);

  // Intersect.
  int counter = 0;
  Show(weld.GetCount() + 30, 0);
  weld.IntersectAll(Show, &counter);

  // Post-process.
  counter += 10;
  Show(weld.GetCount() + 30, counter);
  RemoveAll();
  weld.Rebuild(*this);
  counter += 10;
  Show(weld.GetCount() + 30, counter);

  // Cleanup.
  int rounds = 0;
  if (!(flags & kOptWeldNoCleanup)) {
    const int reorderFlags = static_cast<int>(flags & ~kOptWeldNoProgress) | kReorderVertexInside;
    rounds = ReorderVecListLoopsUntilSettled(*this, reorderFlags);
  }
  counter += 10;
  Show(weld.GetCount() + 30, counter);
  return rounds;
}
