// Undo of a change of a graphic's owner group: keeps the owner before (at
// construction) and after (at commit).
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CSetOwnerAction : public CAction {
 public:
  explicit CSetOwnerAction(CBaseGraphic* graphic);
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

 private:
  void Apply(CBaseGraphic* owner, DWORD ownerId);

  CBaseGraphic* graphic_;
  CBaseGraphic* oldOwner_;
  DWORD oldOwnerId_;
  CBaseGraphic* newOwner_ = nullptr;
  DWORD newOwnerId_ = 0;
};
