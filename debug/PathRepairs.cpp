#include "debug/PathRepairs.h"

#include <cmath>

#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/loops/DegenerateLoops.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
// A joint turns back when it is less than 3 degrees off a full reversal.
// The turns are measured between single-precision points, so the limit
// gives way by the points' rounding: a turn of 177 degrees is no reversal.
constexpr double kBackLimit = 3 - 1e-4;

bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE); }

// The size of the turn at the element's end, in degrees.
double TurnDegrees(const VEC* element, const VEC* prev, const VEC* next) {
  return std::fabs(element->JointAngle(prev, next, 0) * kDegreesPerRadian);
}

int FilterSpikes(VECLIST& list) {
  int removed = 0;
  VEC* e1 = nullptr;
  VEC* e2 = nullptr;
  VEC* e3 = nullptr;
  for (VEC* c = list.GetFirst(); c; c = list.GetNext(c)) {
    if (IsLine(e2) && IsLine(e1) && IsLine(c)) {
      const double t1 = TurnDegrees(e1, e2, c);
      const double t2 = TurnDegrees(e2, e3, e1);
      if (std::fabs(t1 - 180) < kBackLimit && std::fabs(t2 - 180) < kBackLimit) {
        list.DeleteVec(e1, 0);
        ++removed;
        e1 = e2;
        e2 = list.PrevOf(e2);
      }
    }
    e3 = e2;
    e2 = e1;
    e1 = c;
  }
  return removed;
}

}  // namespace

int FilterLineDoublebacks(CGraphic& graphic, bool undo) {
  if (!graphic.Vecs) return 0;
  int removed = 0;
  if (undo) {
    CActionGroupScope group("Filter Line Doublebacks", __LINE__, __FILE__);
    auto* action = new COVDeepAction("Filter Line Doublebacks", &graphic, false, 0, __LINE__,
                                     __FILE__);
    removed = FilterSpikes(*graphic.Vecs);
    action->Commit();
  } else {
    removed = FilterSpikes(*graphic.Vecs);
  }
  graphic.RegenAndUpdate(0);
  return removed;
}

int RemoveDegenerateLoopsInAll(CLayoutEditor& editor) {
  int removed = 0;
  CActionGroupScope group("Remove Degenerate Loops", __LINE__, __FILE__);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->Vecs) continue;
    // The state before is taken only for a graphic that will change.
    VECLIST probe;
    probe.CopyFrom(g->Vecs);
    if (DeleteDegenerateLoops(probe) == 0) continue;
    auto* action = new COVDeepAction("Remove Degenerate Loops", g, false, 0, __LINE__, __FILE__);
    removed += DeleteDegenerateLoops(*g->Vecs);
    action->Commit();
    g->FlagRegen(0, 0, 0, 0);
  }
  return removed;
}
