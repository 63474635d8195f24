// CCalcGroupBoundsAction, the undo step "Calc Group Bounds": a marker around
// a change of a group's members (the knife cuts them) whose undo and redo
// both normalise the group and recompute its bounds and member records, so
// that the group's frame follows its members either way.
#pragma once

#include "core/undo/Action.h"

class CGroup;

class CCalcGroupBoundsAction : public CAction {
 public:
  // Names the action and records it (into the open undo group).
  explicit CCalcGroupBoundsAction(CGroup* group);
  int Undo() override;
  int Redo() override;
  std::size_t GetSize() const override { return sizeof(CCalcGroupBoundsAction); }

  // Normalises the group's members and recomputes its bounds and records;
  // nothing for no group.
  static void Recalc(CGroup* group);

 private:
  CGroup* group_;
};
