// Undo of adding a new group or temporary selection group to the layout:
// undo detaches the group's children and marks the group deleted; redo puts
// it back and links the children to it again.
#pragma once

#include <vector>

#include "core/undo/Action.h"

class CGroup;

class CAddGroupOrSelectionAction : public CAction {
 public:
  // Takes the group's children as they are now (the group is complete).
  explicit CAddGroupOrSelectionAction(CGroup* group);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

 private:
  CGroup* group_;
  std::vector<CBaseGraphic*> children_;
};
