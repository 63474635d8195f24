/*
 * Compares two placements field by field and uses the result to commit or delete an operator's
 * pending undo step.
 */
#include "tools/PlacementChange.h"

#include "core/undo/Action.h"
#include "graphics/base/BaseGraphic.h"

bool PlacementChanged(const CBaseGraphic& now, const CBaseGraphic& before) {
  return !(now.Org == before.Org && now.scale == before.scale && now.xScale == before.xScale &&
           now.Rotation == before.Rotation && now.Italic == before.Italic &&
           now.Shear == before.Shear);
}

bool CommitOrDiscard(CAction*& action, const CBaseGraphic* graphic, const CBaseGraphic& before) {
  CAction* step = action;
  // Cleared first, so an owner that deletes its pointer later cannot touch this step again.
  action = nullptr;
  if (!step) return false;
  // Without a graphic there is nothing to compare, and the step is deleted.
  if (graphic && PlacementChanged(*graphic, before)) {
    step->Commit();
    return true;
  }
  delete step;
  return false;
}
