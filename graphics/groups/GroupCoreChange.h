// Undo of a change of a group's own fields (frame, bounds, transform,
// flags, id, member records): a complete copy of the group before the
// change and one at commit. Restoring a copy keeps the group's present
// member lists, so no list object ever changes hands.
#pragma once

#include "core/undo/Action.h"
#include "graphics/groups/Group.h"

class CGroupCoreChange : public CAction {
 public:
  explicit CGroupCoreChange(CGroup* group);
  // Takes the after copy and records the action.
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return group_; }
  int Redo() override;
  int Undo() override;

 private:
  void Restore(const CGroup& state);

  CGroup before_;
  CGroup after_;
  CGroup* group_;
};
