#include "graphics/groups/SetOwnerAction.h"

#include <string>

#include "graphics/BaseGraphic.h"

CSetOwnerAction::CSetOwnerAction(CBaseGraphic* graphic)
    : CAction(("Set Owner of '" + std::string(CBaseGraphic::GetNameSafe(graphic)) + "'").c_str(), 0,
              nullptr),
      graphic_(graphic),
      oldOwnerId_(graphic ? graphic->dwOwnerID : 0) {}

void CSetOwnerAction::Commit() {
  if (graphic_) newOwnerId_ = graphic_->dwOwnerID;
}

void CSetOwnerAction::Apply(DWORD ownerId) {
  // The link follows from the id, so that a group put back by another
  // action of the step is found again.
  if (CBaseGraphic::IsValidPtr(graphic_)) graphic_->SetOwnerId(ownerId);
}

int CSetOwnerAction::Redo() {
  Apply(newOwnerId_);
  return ACTION_DONE;
}

int CSetOwnerAction::Undo() {
  Apply(oldOwnerId_);
  return ACTION_DONE;
}
