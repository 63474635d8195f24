// The owner-link operations of the base used by grouping and ungrouping.
#include "core/undo/ActionRecorder.h"
#include "graphics/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/groups/SetOwnerAction.h"

// Pointer and id change together: a null owner, or one that gives no group, leaves null and 0.
// Nothing here checks for loops or records undo; SetOwner does both.
void CBaseGraphic::SetOwnerLink(CBaseGraphic* graphic, CBaseGraphic* owner) {
  if (!graphic) return;
  CGroup* group = GetAsGroupSafe(owner);
  graphic->OwnerGroup = group;
  graphic->dwOwnerID = group ? group->ID : 0;
}

void CBaseGraphic::SetOwner(CBaseGraphic* graphic, CBaseGraphic* owner, bool undo, bool force) {
  if (!graphic) return;
  CGroup* group = GetAsGroupSafe(owner);
  if (!group) {
    // Made before the link changes and committed after it, so that the action spans both states.
    CSetOwnerAction* action = undo ? new CSetOwnerAction(graphic) : nullptr;
    SetOwnerLink(graphic, nullptr);
    if (action) {
      action->Commit();
      CActionRecorder::Global().Add(action);
    }
    return;
  }
  if (group == graphic || IsOwnedBy(group, graphic)) {
    // The new owner lies below the graphic: linking would make a loop.
    ReportOwnerLoop(graphic);
    return;
  }
  // Already a direct member: only the pointer is renewed, with no undo action. Id 0 means no owner
  // and must not count as a match.
  if (graphic->dwOwnerID != 0 && graphic->dwOwnerID == group->ID) {
    graphic->OwnerGroup = group;
    return;
  }
  CSetOwnerAction* action = undo ? new CSetOwnerAction(graphic) : nullptr;
  if (graphic->dwOwnerID == 0 || force) {
    SetOwnerLink(graphic, group);
  } else {
    // Without `force` an owned graphic keeps its link and its topmost owner joins instead: with
    // the graphic in A and A in B, setting owner C links B to C. If the group is already that top,
    // nothing moves.
    CBaseGraphic* top = FindTopOwner(graphic);
    if (top && top != group) SetOwner(top, group, undo, false);
  }
  if (action) {
    action->Commit();
    CActionRecorder::Global().Add(action);
  }
}

int CBaseGraphic::GetGroupDepth(const CBaseGraphic* graphic) { return CountOwners(graphic); }

bool CBaseGraphic::CanGroup(const CBaseGraphic* graphic) {
  return graphic && !(graphic->Type2 & EO2_NOGROUPING);
}

// An id alone is not enough: the owner must be found, and a temporary selection does not count.
bool CBaseGraphic::IsGrouped(const CBaseGraphic* graphic) {
  if (!graphic || graphic->dwOwnerID == 0) return false;
  CGroup* owner = GetOwnerGroup(graphic);
  return owner && !(owner->Type2 & EO2_SELECTION);
}

bool CBaseGraphic::ClipsWithinGroup(const CBaseGraphic* graphic) {
  // A temporary selection is no clipping group.
  return graphic && graphic->HasActiveClipPath() && graphic->OwnerGroup &&
         !(graphic->OwnerGroup->Type2 & EO2_SELECTION);
}
