// Undo of a change of a graphic's owner group: keeps the owner id before
// (at construction) and after (at commit); undo and redo set the id and
// resolve the owner link from it.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CSetOwnerAction : public CAction {
 public:
  // Named "Set Owner of '<name>'".
  explicit CSetOwnerAction(CBaseGraphic* graphic);
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;
  // Moving a graphic between no group and a temporary selection group
  // changes nothing saved.
  bool ChangesLayout() const override { return !(oldIsSelection_ && newIsSelection_); }

 private:
  void Apply(DWORD ownerId);

  CBaseGraphic* graphic_;
  DWORD oldOwnerId_;
  DWORD newOwnerId_ = 0;
  // The owner before and after is none or a temporary selection group.
  bool oldIsSelection_;
  bool newIsSelection_ = false;
};
