#include "graphics/groups/SetOwnerAction.h"

#include <string>

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// The graphic is in no group, or only in a temporary selection group.
bool NoneOrSelection(const CBaseGraphic* graphic) {
  if (!graphic || !graphic->dwOwnerID) return true;
  const CBaseGraphic* owner = graphic->OwnerGroup;
  return owner && (owner->Type2 & EO2_SELECTION);
}

}  // namespace

CSetOwnerAction::CSetOwnerAction(CBaseGraphic* graphic)
    : CAction(("Set Owner of '" + std::string(CBaseGraphic::GetNameSafe(graphic)) + "'").c_str(), 0,
              nullptr),
      graphic_(graphic),
      oldOwnerId_(graphic ? graphic->dwOwnerID : 0),
      oldIsSelection_(NoneOrSelection(graphic)) {}

void CSetOwnerAction::Commit() {
  if (graphic_) newOwnerId_ = graphic_->dwOwnerID;
  newIsSelection_ = NoneOrSelection(graphic_);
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
