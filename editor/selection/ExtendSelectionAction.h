// The undo step of a Shift-click that adds a graphic to an existing group:
// the group's members before and after the change. Undo gives the members
// of before their owner link back (and takes it from the others), redo the
// members of after.
#pragma once

#include <vector>

#include "core/undo/Action.h"

class CBaseGraphic;
class CGroup;

class CExtendSelectionAction : public CAction {
 public:
  // "Extend Selection" for a selection group, else "Extend Group"; the
  // group's members now.
  explicit CExtendSelectionAction(CGroup* group);
  // Remembers the members again (the state after).
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;
  // Extending a temporary selection group changes nothing saved.
  bool ChangesLayout() const override { return !selection_; }

 private:
  int Apply(const std::vector<CBaseGraphic*>& from, const std::vector<CBaseGraphic*>& to);

  CGroup* group_;
  std::vector<CBaseGraphic*> before_;
  std::vector<CBaseGraphic*> after_;
  bool selection_;
};
