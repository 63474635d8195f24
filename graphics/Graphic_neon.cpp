// The neon members of a graphic: thin wrappers over the generator
// functions of neon/, and the neon queries.
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonDataGeneration.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"

int CGraphic::GenerateNeonData(VEC* start) { return GenerateNeonTubes(*this, start); }

bool CGraphic::RemoveOldTube(VEC* start) { return RemoveTubeElements(this, start) > 0; }

void CGraphic::DeleteCenterlines() {
  if (!Vecs) return;
  // Every search starts from the top again: a deletion relinks the list.
  while (VEC* line = Vecs->NextCenterlineStart(nullptr, 0)) Vecs->DeleteLoop(line, true);
}

void CGraphic::ClearNeon() {
  RemoveOldTube(nullptr);
  if (HasClosedLoop()) DeleteCenterlines();
}

namespace {

bool HasClosedLoopIn(VECLIST* list, bool skipTubes) {
  if (!list) return false;
  for (VEC* s = list->NextLoopStart(nullptr); s; s = list->NextLoopStart(s))
    if (!(skipTubes && (s->flags & VT_NEONTUBE)) && list->IsLoopClosed(s)) return true;
  return false;
}

}  // namespace

bool CGraphic::HasClosedLoop() const { return HasClosedLoopIn(Vecs, false); }

bool CGraphic::HasClosedOutline() const { return HasClosedLoopIn(Vecs, true); }

// An LED part is rebuilt by its LED code, not as neon, even when its list
// holds generated tube elements.
bool CGraphic::IsNeon() { return !(Flags3 & PF3_LED) && IsNeonGraphic(this); }

bool CGraphic::IsOCL(int withDirty) {
  if (!(Flags4 & PF4_OCL)) return false;
  return !withDirty || (Flags4 & PF4_OCLDIRTY) != 0;
}

void CGraphic::SetOCL(int dirty) {
  Flags4 |= PF4_OCL;
  if (dirty)
    Flags4 |= PF4_OCLDIRTY;
  else
    Flags4 &= ~PF4_OCLDIRTY;
}
