#include "graphics/loops/NeonHousing.h"

#include <memory>

#include "core/undo/ActionGroupScope.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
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

// Sets the kind of the housing attached to `anchor` from the side given (the housings after a
// tube's end, or those before a loop's start), or adds one there.
void SetOrAddHousing(VECLIST& list, VEC* anchor, bool after, WORD kind, DWORD value) {
  for (VEC* v = after ? list.GetNext(anchor) : list.GetPrev(anchor); v && v->IsNeonHousing();
       v = after ? list.GetNext(v) : list.GetPrev(v))
    if (after ? v->IsAttachedPrev() : v->IsAttachedNext()) {
      v->SetHousingKind(kind, value);
      return;
    }
  VEC fresh;
  fresh.InitHousing(kind, after ? NHA_PREV : NHA_NEXT, value);
  fresh.end = anchor->end;
  if (after)
    list.InsertVecAfter(anchor, fresh);
  else
    list.InsertVecBefore(anchor, fresh);
}

}  // namespace

void SetHousing(CGraphic* graphic, VEC* element, WORD housing, bool redraw, DWORD value) {
  if (!graphic || !graphic->Vecs || !element) return;
  VECLIST& list = *graphic->Vecs;
  CActionGroupScope step(GetResString(kChangeHousingName), __LINE__, __FILE__);
  auto action = std::make_unique<COVDeepAction>(GetResString(kChangeHousingName), graphic, false, 0,
                                                __LINE__, __FILE__);
  if (redraw) graphic->Update(0, 0);
  const WORD kind = static_cast<WORD>(housing & NH_KIND_MASK);
  // A tube's end takes the housing that follows it; any other element, the one before its loop.
  if (element->flags & VT_END)
    SetOrAddHousing(list, element, true, kind, value);
  else
    SetOrAddHousing(list, LoopStartOf(list, element), false, kind, value);
  graphic->FlagRegen(0, 0, 0, 0);
  if (redraw) {
    graphic->RegenNeonTube(0, 0);
    graphic->Update(0, 0);
  }
  action.release()->Commit();
}
