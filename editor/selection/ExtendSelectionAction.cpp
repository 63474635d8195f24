/*
 * Swaps a group's membership between two recorded lists by setting and clearing owner links. The
 * constructor copies the members before the change and Commit copies them after it, so the group
 * is changed between the two calls. Undo and Redo both run Apply, with the lists in opposite
 * order.
 */
#include "editor/selection/ExtendSelectionAction.h"

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"

CExtendSelectionAction::CExtendSelectionAction(CGroup* group)
    : CAction(group && (group->Type2 & EO2_SELECTION) ? "Extend Selection" : "Extend Group", 0,
              nullptr),
      group_(group),
      selection_(group && (group->Type2 & EO2_SELECTION)) {
  if (group_) before_ = group_->GetChildren();
}

void CExtendSelectionAction::Commit() {
  if (group_) after_ = group_->GetChildren();
}

CBaseGraphic* CExtendSelectionAction::GetGraphic() { return group_; }

int CExtendSelectionAction::Apply(const std::vector<CBaseGraphic*>& from,
                                  const std::vector<CBaseGraphic*>& to) {
  if (!group_) return ACTION_DONE;
  group_->Update(1024, 0);
  // A member in both lists is unlinked here and linked again below, so the lists may overlap.
  for (CBaseGraphic* member : from) CBaseGraphic::SetOwnerLink(member, nullptr);
  group_->RecalcBounds(true, true, false, true, false);
  for (CBaseGraphic* member : to) CBaseGraphic::SetOwnerLink(member, group_);
  group_->RecalcBounds(true, true, false, true, false);
  group_->RefreshGroup();
  return ACTION_DONE;
}

int CExtendSelectionAction::Undo() { return Apply(after_, before_); }
int CExtendSelectionAction::Redo() { return Apply(before_, after_); }
