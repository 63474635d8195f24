/*
 * Undoes and redoes the adding of a group by means of the child list taken at construction, since
 * Undo empties the group's own lists.
 */
#include "graphics/groups/AddGroupOrSelectionAction.h"

#include "geometry/list.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CAddGroupOrSelectionAction::CAddGroupOrSelectionAction(CGroup* group)
    : CAction((group && (group->Type2 & EO2_SELECTION)) ? "Select All" : "Group", __LINE__,
              __FILE__),
      group_(group),
      selection_(group && (group->Type2 & EO2_SELECTION)) {
  if (group_) group_->CollectChildren(children_, false);
}

CBaseGraphic* CAddGroupOrSelectionAction::GetGraphic() { return group_; }

int CAddGroupOrSelectionAction::Redo() {
  if (!group_) return ACTION_DONE;
  if (group_->pEditor) group_->pEditor->UndeleteGroup(group_);
  // The links must be back before Rebuild, which finds the group's members by their owner links.
  for (CBaseGraphic* child : children_) CBaseGraphic::SetOwnerLink(child, group_);
  group_->Rebuild(true);
  return ACTION_DONE;
}

int CAddGroupOrSelectionAction::Undo() {
  if (!group_) return ACTION_DONE;
  // A child that has since moved to another group keeps that owner.
  for (CBaseGraphic* child : children_)
    if (child->OwnerGroup == group_) CBaseGraphic::SetOwnerLink(child, nullptr);
  if (group_->PartRefs) group_->PartRefs->RemoveAll();
  if (group_->EORefs) group_->EORefs->RemoveAll();
  if (group_->pEditor) group_->pEditor->MarkGroupDeleted(group_);
  return ACTION_DONE;
}
