// Undo of a change of a group's members: both directions rebuild the group
// from its members' owner links as they stand and select it, so the group
// follows whatever the other actions of the step restored.
#pragma once

#include "core/undo/Action.h"

class CGroup;

class CGroupChange : public CAction {
 public:
  explicit CGroupChange(CGroup* group);
  CBaseGraphic* GetGraphic() override;
  int Redo() override { return Apply(); }
  int Undo() override { return Apply(); }

 private:
  int Apply();

  CGroup* group_;
};
