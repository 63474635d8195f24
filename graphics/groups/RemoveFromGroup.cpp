/*
 * Clears or restores one owner link and then rebuilds the group's member list, in that order.
 * Validity is checked on each call, since the action keeps plain pointers between undo and redo.
 */
#include "graphics/groups/RemoveFromGroup.h"

#include "graphics/groups/Group.h"

CRemoveFromGroup::CRemoveFromGroup(CGroup* group, CBaseGraphic* graphic)
    : CAction("<Unnamed Action>", __LINE__, __FILE__), group_(group), graphic_(graphic) {}

void CRemoveFromGroup::Apply() {
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  CBaseGraphic::SetOwnerLink(graphic_, nullptr);
  // The link is cleared even when the group is no longer valid.
  if (CBaseGraphic::IsValidPtr(group_)) group_->RebuildMemberList(true);
}

int CRemoveFromGroup::Redo() {
  Apply();
  return ACTION_DONE;
}

int CRemoveFromGroup::Undo() {
  if (!CBaseGraphic::IsValidPtr(graphic_) || !CBaseGraphic::IsValidPtr(group_)) return ACTION_DONE;
  CBaseGraphic::SetOwnerLink(graphic_, group_);
  group_->RebuildMemberList(true);
  return ACTION_DONE;
}
