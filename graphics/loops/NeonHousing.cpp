#include "graphics/loops/NeonHousing.h"

#include <memory>
#include <vector>

#include "core/undo/ActionGroupScope.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "neon/NeonTubeEnds.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The undo step's name.
constexpr unsigned kChangeHousingName = 40178;

// The element that starts the loop holding the element.
VEC* LoopStartOf(VECLIST& list, VEC* element) {
  VEC* v = element;
  while (v && !(v->flags & VT_START)) v = list.GetPrev(v);
  return v ? v : element;
}

// The name of the step that sets the housing at every tube end.
constexpr const char* kSetAllHousingsName = "Set All Housings";

// The housing at the tube end the element names (see SetHousingAtTubeEnd),
// updated or inserted; no undo, no regeneration.
void PutHousingAtTubeEnd(CGraphic* graphic, VEC* element, WORD kind, DWORD value) {
  VECLIST& list = *graphic->Vecs;
  // A tube's end takes the housing that follows it; any other element, the one before its loop.
  if (element->flags & VT_END) {
    if (!UpdateHousingHandle(graphic, element, kind, NHA_PREV, value))
      InsertHousingHandle(graphic, element, kind, NHA_PREV, value);
  } else {
    VEC* start = LoopStartOf(list, element);
    if (!UpdateHousingHandle(graphic, start, kind, NHA_NEXT, value))
      InsertHousingHandle(graphic, start, kind, NHA_NEXT, value);
  }
}

}  // namespace

int UpdateHousingHandle(CGraphic* graphic, VEC* element, WORD kind, WORD attachment, DWORD value) {
  if (!graphic || !graphic->Vecs || !element) return 0;
  VECLIST& list = *graphic->Vecs;
  const bool after = attachment == NHA_PREV;
  for (VEC* v = after ? list.GetNext(element) : list.GetPrev(element); v && v->IsNeonHousing();
       v = after ? list.GetNext(v) : list.GetPrev(v))
    if (after ? v->IsAttachedPrev() : v->IsAttachedNext()) {
      v->SetHousingKind(kind, value);
      return 1;
    }
  return 0;
}

VEC* InsertHousingHandle(CGraphic* graphic, VEC* element, WORD kind, WORD attachment, DWORD value) {
  if (!graphic || !graphic->Vecs || !element) return nullptr;
  VECLIST& list = *graphic->Vecs;
  const bool after = attachment == NHA_PREV;
  VEC fresh;
  fresh.InitHousing(kind, after ? NHA_PREV : NHA_NEXT, value);
  fresh.end = element->end;
  return after ? list.InsertVecAfter(element, fresh) : list.InsertVecBefore(element, fresh);
}

void SetHousingAtTubeEnd(CGraphic* graphic, VEC* element, WORD housing, bool redraw, DWORD value) {
  if (!graphic || !graphic->Vecs || !element) return;
  CActionGroupScope step(GetResString(kChangeHousingName), __LINE__, __FILE__);
  auto action = std::make_unique<COVDeepAction>(GetResString(kChangeHousingName), graphic, false, 0,
                                                __LINE__, __FILE__);
  if (redraw) graphic->Update(0, 0);
  PutHousingAtTubeEnd(graphic, element, static_cast<WORD>(housing & NH_KIND_MASK), value);
  graphic->FlagRegen(0, 0, 0, 0);
  if (redraw) {
    graphic->RegenNeonTube(0, 0);
    graphic->Update(0, 0);
  }
  action.release()->Commit();
}

void SetAllHousings(CGraphic* graphic, WORD housing, DWORD value) {
  if (!graphic || !graphic->Vecs) return;
  CActionGroupScope step(kSetAllHousingsName, __LINE__, __FILE__);
  auto action =
      std::make_unique<COVDeepAction>(kSetAllHousingsName, graphic, false, 0, __LINE__, __FILE__);
  InvalidateGraphicInEditor(graphic);
  graphic->RemoveOldTube(nullptr);
  const WORD kind = static_cast<WORD>(housing & NH_KIND_MASK);
  // The tube ends first, then the housings: inserting moves the elements.
  std::vector<VEC*> ends;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v))
    if (!v->IsNeonHousing() && (v->flags & (VT_START | VT_END))) ends.push_back(v);
  for (VEC* v : ends) PutHousingAtTubeEnd(graphic, v, kind, value);
  graphic->FlagRegen(0, 0, 0, 0);
  RegenNeonTubeAndInvalidate(graphic, 0);
  action.release()->Commit();
}
