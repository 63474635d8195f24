// Undo of a group at one moment: the whole state of the group and of every
// group nested in it, and the base part (placement, type words, owner
// links) of every part below it, taken when the action is made and
// recorded at once. Undo and redo both put that state back as it was,
// without normalising it again, so a command brackets its changes with one
// such action before and one after.
#pragma once

#include <utility>
#include <vector>

#include "core/undo/Action.h"
#include "graphics/groups/Group.h"

class CGroupChangeAction : public CAction {
 public:
  // Takes the state and records the action in the open undo group.
  static void Record(const char* name, CGroup* group);

  CBaseGraphic* GetGraphic() override { return group_; }
  int Redo() override;
  int Undo() override;

 private:
  CGroupChangeAction(const char* name, CGroup* group);
  void Restore();

  CGroup* group_;
  // Group states share the live group's lists; restoring keeps the lists
  // the group has.
  std::vector<std::pair<CGroup*, CGroup>> groups_;
  std::vector<std::pair<CBaseGraphic*, CBaseGraphic>> parts_;
};
