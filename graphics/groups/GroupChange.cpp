/*
 * Rebuilds the group, recomputes its bounds, selects it in the editor if it has one, then
 * regenerates its members. With no group, it reports done and changes nothing.
 */
#include "graphics/groups/GroupChange.h"

#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CGroupChange::CGroupChange(CGroup* group) : CAction(50081u, __LINE__, __FILE__), group_(group) {}

CBaseGraphic* CGroupChange::GetGraphic() { return group_; }

int CGroupChange::Apply() {
  if (!group_) return ACTION_DONE;
  group_->Rebuild(true);
  group_->RecalcBounds(true, true, false, true, false);
  if (CEditorLink* editor = group_->pEditor) {
    editor->SimpleSelectGraphic(group_);
    editor->OnGraphicsChanged(0);
  }
  group_->RegenerateAndUpdateMembers();
  return ACTION_DONE;
}
