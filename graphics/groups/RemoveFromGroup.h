// The undo action of a graphic taken out of its group: the graphic's owner
// links are cleared and the group's member list rebuilt; undo links the
// graphic to the group again.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;
class CGroup;

class CRemoveFromGroup : public CAction {
 public:
  CRemoveFromGroup(CGroup* group, CBaseGraphic* graphic);
  // Makes the change the first time; the creator then records the action.
  void Apply();
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

 private:
  CGroup* group_;
  CBaseGraphic* graphic_;
};
