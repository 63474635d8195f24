#include "effects/DeleteContoursAction.h"

#include "graphics/groups/Group.h"

CDeleteContoursAction::CDeleteContoursAction(CGroup* group, int side)
    : CAction("Update Contours", __LINE__, __FILE__), group_(group), side_(side) {}

CBaseGraphic* CDeleteContoursAction::GetGraphic() { return group_; }

int CDeleteContoursAction::Redo() {
  if (group_ && side_ == kAfter) group_->UpdateContours(0, 0);
  return ACTION_DONE;
}

int CDeleteContoursAction::Undo() {
  if (group_ && side_ == kBefore) group_->UpdateContours(0, 0);
  return ACTION_DONE;
}
