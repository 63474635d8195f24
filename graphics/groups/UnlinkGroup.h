// Undo of deleting a group from the layout (recorded when a group is
// deleted with its members): redo marks the group deleted in the editor's
// group list, undo puts it back and rebuilds it from its members' owner
// links.
#pragma once

#include "core/undo/Action.h"

class CGroup;

class CUnlinkGroup : public CAction {
 public:
  // Named "Deselect" for a temporary selection group, else "Ungroup".
  explicit CUnlinkGroup(CGroup* group);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;
  // Deleting a temporary selection group only ends the selection.
  bool ChangesLayout() const override { return !selection_; }

 private:
  CGroup* group_;
  bool selection_;
};
