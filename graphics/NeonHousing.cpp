/*
 * Sets the housing at one end of a neon tube's loop as a single undo step. Housings are elements
 * of the same vector list, lying just after the loop's end or just before its start. One already
 * attached there is changed in place, otherwise a new one is inserted at the tube's end point.
 */
#include "graphics/NeonHousing.h"

#include <memory>

#include "app/ResourceStrings.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/OVDeepAction.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// The undo step's name.
constexpr unsigned kChangeHousingName = 40178;

// The element that starts the loop holding the element.
VEC* LoopStartOf(VECLIST& list, VEC* element) {
  // Without a VT_START before it, the element itself serves as the start.
  VEC* v = element;
  while (v && !(v->flags & VT_START)) v = list.GetPrev(v);
  return v ? v : element;
}

}  // namespace

void SetHousing(CGraphic* graphic, VEC* element, WORD housing, bool redraw, DWORD value) {
  if (!graphic || !graphic->Vecs || !element) return;
  VECLIST& list = *graphic->Vecs;
  CActionGroupScope step(GetResString(kChangeHousingName), __LINE__, __FILE__);
  // Made before the list is touched and committed last, so that the action spans the whole change.
  auto action = std::make_unique<COVDeepAction>(GetResString(kChangeHousingName), graphic, false, 0,
                                                __LINE__, __FILE__);
  if (redraw) graphic->Update(0, 0);
  const WORD kind = static_cast<WORD>(housing & NH_KIND_MASK);
  // Only an element with VT_END addresses the tube's end; one in the middle of the loop addresses
  // its start.
  if (element->flags & VT_END) {
    // The housings that follow the tube's end; the one attached to it.
    VEC* found = nullptr;
    // The run of housings can also hold those of the next loop's start, so the attachment decides,
    // not the position.
    for (VEC* v = list.GetNext(element); v && v->IsNeonHousing(); v = list.GetNext(v))
      if (v->IsAttachedPrev()) {
        found = v;
        break;
      }
    if (found) {
      found->SetHousingKind(kind, value);
    } else {
      VEC fresh;
      fresh.InitHousing(kind, NHA_PREV, value);
      fresh.end = element->end;
      list.InsertVecAfter(element, fresh);
    }
  } else {
    VEC* start = LoopStartOf(list, element);
    VEC* found = nullptr;
    for (VEC* v = list.GetPrev(start); v && v->IsNeonHousing(); v = list.GetPrev(v))
      if (v->IsAttachedNext()) {
        found = v;
        break;
      }
    if (found) {
      found->SetHousingKind(kind, value);
    } else {
      VEC fresh;
      fresh.InitHousing(kind, NHA_NEXT, value);
      fresh.end = start->end;
      list.InsertVecBefore(start, fresh);
    }
  }
  graphic->FlagRegen(0, 0, 0, 0);
  if (redraw) {
    graphic->RegenNeonTube(0, 0);
    graphic->Update(0, 0);
  }
  // The pointer is released first, so that leaving the function does not delete the committed
  // action.
  action.release()->Commit();
}
