#include "debug/FixBezierDoublebacks.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"

namespace {

constexpr double kTolerance = 0.13962634017777778;  // 8 degrees

// The element the path goes on with after the element: the next one of its
// loop, or the first drawn element of a closed loop after its last; null
// at the end of an open loop.
VEC* FollowingElement(VECLIST& list, VEC* element) {
  VEC* next = list.GetNext(element);
  if (next && !(next->flags & VT_START) && !(element->flags & VT_END)) return next;
  VEC* start = list.FindLoopStart(element);
  if (!start || start == element || start->end != element->end) return nullptr;
  VEC* first = list.GetNext(start);
  return first != element ? first : nullptr;
}

}  // namespace

int FixBezierDoublebacks(CGraphic* graphic, bool recordUndo) {
  if (!graphic || !graphic->Vecs) return 0;
  COVDeepAction* action = recordUndo ? new COVDeepAction("Fix Bezier Doublebacks", graphic, false,
                                                         0, __LINE__, "FixBezierDoublebacks")
                                     : nullptr;
  VECLIST& list = *graphic->Vecs;
  int mirrored = 0;
  for (VEC* e = list.GetFirst(); e; e = list.GetNext(e)) {
    if (!(e->flags & VT_BEZIER) || !list.GetPrev(e)) continue;
    VEC* next = FollowingElement(list, e);
    if (!next) continue;
    // The second control point is kept in the element's aux words.
    const FPOINT c2 = e->aux;
    const double arriving = c2.AngleTo(e->end);
    const double leaving = e->GetStartTangentOfNext(next);
    const double turn = std::fabs(AngleDifference(arriving, leaving));
    if (!(std::fabs(AngleDifference(turn, kPi)) < kTolerance)) continue;
    FPOINT mirroredPoint = e->end;
    mirroredPoint += FPOLAR(arriving, static_cast<float>(c2.DistanceTo(e->end)));
    e->aux = mirroredPoint;
    ++mirrored;
  }
  graphic->RegenAndUpdate(0);
  if (action) action->Commit();
  return mirrored;
}
