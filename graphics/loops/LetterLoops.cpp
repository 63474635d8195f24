#include "graphics/loops/LetterLoops.h"

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRuns.h"

bool HasClosedNonNeonLoop(CGraphic* graphic) { return graphic && graphic->HasClosedOutline(); }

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
         graphic->HasClosedLoop();
}
