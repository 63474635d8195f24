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
  // A temporary selection group is never saved.
  bool ChangesLayout() const override { return !selection_; }

 private:
  CGroup* group_;
  std::vector<CBaseGraphic*> children_;
  bool selection_;
};
