#include "graphics/groups/SetOwnerAction.h"

#include <string>

#include "graphics/BaseGraphic.h"

CSetOwnerAction::CSetOwnerAction(CBaseGraphic* graphic)
    : CAction(("Set Owner of '" + std::string(CBaseGraphic::GetNameSafe(graphic)) + "'").c_str(),
              __LINE__, __FILE__),
      graphic_(graphic),
      oldOwner_(graphic ? graphic->OwnerGroup : nullptr),
      oldOwnerId_(graphic ? graphic->dwOwnerID : 0) {}

void CSetOwnerAction::Commit() {
  if (!graphic_) return;
  newOwner_ = graphic_->OwnerGroup;
  newOwnerId_ = graphic_->dwOwnerID;
}

void CSetOwnerAction::Apply(CBaseGraphic* owner, DWORD ownerId) {
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  graphic_->OwnerGroup = ownerId ? owner : nullptr;
  graphic_->dwOwnerID = ownerId;
}

int CSetOwnerAction::Redo() {
  Apply(newOwner_, newOwnerId_);
  return ACTION_DONE;
}

int CSetOwnerAction::Undo() {
  Apply(oldOwner_, oldOwnerId_);
  return ACTION_DONE;
}
