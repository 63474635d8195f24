/*
 * Supplies an undo step whose two directions do the same work, because the group's frame is
 * recomputed from its current members rather than restored from saved values.
 */
#include "tools/cutting/CalcGroupBoundsAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/groups/Group.h"

CCalcGroupBoundsAction::CCalcGroupBoundsAction(CGroup* group)
    : CAction("Calc Group Bounds", __LINE__, __FILE__), group_(group) {
  AddAction(this, __LINE__, __FILE__);
}

void CCalcGroupBoundsAction::Recalc(CGroup* group) {
  if (!group) return;
  group->NormalizeMembers();
  group->RecalcBounds(true, true, false, false, false);
}

int CCalcGroupBoundsAction::Undo() {
  Recalc(group_);
  return 1;
}

int CCalcGroupBoundsAction::Redo() {
  Recalc(group_);
  return 1;
}
