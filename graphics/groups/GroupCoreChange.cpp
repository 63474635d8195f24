/*
 * Copies the group on construction and again at commit, so construct it before the change and
 * commit afterwards. Undo restores the first copy and redo the second, if the group pointer is
 * still valid.
 */
#include "graphics/groups/GroupCoreChange.h"

#include "core/undo/ActionRecorder.h"

CGroupCoreChange::CGroupCoreChange(CGroup* group)
    : CAction(50074u, __LINE__, __FILE__), group_(group) {
  if (group_) before_ = *group_;
}

void CGroupCoreChange::Commit() {
  if (group_) after_ = *group_;
  CActionRecorder::Global().Add(this);
}

void CGroupCoreChange::Restore(const CGroup& state) {
  if (CBaseGraphic::IsValidPtr(group_)) group_->RestoreState(state);
}

int CGroupCoreChange::Redo() {
  Restore(after_);
  return ACTION_DONE;
}

int CGroupCoreChange::Undo() {
  Restore(before_);
  return ACTION_DONE;
}
