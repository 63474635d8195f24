/*
 * Copies a group tree and its parts when constructed, hands the action to the global recorder, and
 * writes the copies back for both undo and redo.
 */
#include "graphics/groups/GroupChangeAction.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/base/PartIteration.h"

CGroupChangeAction::CGroupChangeAction(const char* name, CGroup* group)
    : CAction(name, __LINE__, __FILE__), group_(group) {
  std::vector<CGroup*> groups{group};
  group->CollectNestedGroups(groups);
  // Reserving first keeps the vector from reallocating and copying whole group states again.
  groups_.reserve(groups.size());
  for (CGroup* g : groups) {
    groups_.emplace_back(g, CGroup());
    groups_.back().second = *g;
  }
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(group, position)) parts_.emplace_back(part, *part);
}

void CGroupChangeAction::Record(const char* name, CGroup* group) {
  if (!group) return;
  CActionRecorder::Global().Add(new CGroupChangeAction(name, group));
}

void CGroupChangeAction::Restore() {
  for (auto& [part, state] : parts_)
    if (CBaseGraphic::IsValidPtr(part)) *part = state;
  // Groups follow the parts, and pointers that fail the validity check are skipped in both loops.
  for (auto& [g, state] : groups_)
    if (CBaseGraphic::IsValidPtr(g)) g->RestoreState(state);
}

int CGroupChangeAction::Redo() {
  Restore();
  return ACTION_DONE;
}

int CGroupChangeAction::Undo() {
  Restore();
  return ACTION_DONE;
}
