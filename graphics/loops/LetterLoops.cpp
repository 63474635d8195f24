#include "graphics/loops/LetterLoops.h"

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRuns.h"

namespace {

bool HasClosedLoopWhere(VECLIST* list, bool skipNeonTubes) {
  if (!list) return false;
  for (VEC* s = list->NextLoopStart(nullptr); s; s = list->NextLoopStart(s))
    if (!(skipNeonTubes && (s->flags & VT_NEONTUBE)) && list->IsLoopClosed(s)) return true;
  return false;
}

}  // namespace

bool HasClosedNonNeonLoop(CGraphic* graphic) {
  return graphic && HasClosedLoopWhere(graphic->Vecs, true);
}

int RemoveOpenLoops(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return 0;
  VECLIST* list = graphic->Vecs;
  int removed = 0;
  // Each search starts from the top again: a deletion relinks the list.
  while (VEC* open = list->NextOpenLoop(nullptr, 0)) {
    list->DeleteLoop(open, true);
    ++removed;
  }
  if (removed) CGraphic::RecalcBoundsKeepPlace(graphic);
  return removed;
}

bool HasRunsWithoutSource(CGraphic* graphic) {
  return graphic && graphic->LEDParams.Runs && graphic->LEDParams.Runs->SrcPts.empty() &&
         HasClosedLoopWhere(graphic->Vecs, false);
}
