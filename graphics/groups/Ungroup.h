// Undo of dissolving a group: the children are detached from the group and
// the group is marked deleted in the editor's group list; undo links every
// child back to the owner it had and puts the group back.
#pragma once

#include <utility>
#include <vector>

#include "core/undo/Action.h"

class CGroup;

class CUngroup : public CAction {
 public:
  // Collects the children (rebuilding the group first when asked) and
  // dissolves the group.
  CUngroup(CGroup* group, bool rebuild, bool keepClipped);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;
  // Dissolving a temporary selection group only ends the selection.
  bool ChangesLayout() const override { return !selection_; }

 private:
  void Do();

  CGroup* group_;
  std::vector<CBaseGraphic*> children_;
  std::vector<std::pair<CBaseGraphic*, CBaseGraphic*>> detached_;
  bool keepClipped_;
  bool selection_;
};
