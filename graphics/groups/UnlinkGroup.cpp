/*
 * Redo and Undo flip the group's deleted mark in the editor's group list, then bring its members
 * into line. The group object stays alive between them, so one pointer serves both directions.
 * Without an editor, only the group and its members are updated.
 */
#include "graphics/groups/UnlinkGroup.h"

#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

namespace {

unsigned NameOf(const CGroup* group) {
  return group && (group->Type2 & EO2_SELECTION) ? 50104u : 50105u;
}

}  // namespace

CUnlinkGroup::CUnlinkGroup(CGroup* group)
    : CAction(NameOf(group), __LINE__, __FILE__),
      group_(group),
      selection_(group && (group->Type2 & EO2_SELECTION)) {}

CBaseGraphic* CUnlinkGroup::GetGraphic() { return group_; }

int CUnlinkGroup::Redo() {
  if (!group_) return ACTION_DONE;
  CEditorLink* editor = group_->pEditor;
  if (editor) editor->MarkGroupDeleted(group_);
  group_->RegenerateAndUpdateMembers();
  if (editor) {
    // Drops the selection, so the group just marked deleted cannot stay the current object.
    editor->SelectGraphic(nullptr);
    editor->OnGraphicsChanged(0);
  }
  return ACTION_DONE;
}

int CUnlinkGroup::Undo() {
  if (!group_) return ACTION_DONE;
  CEditorLink* editor = group_->pEditor;
  if (editor) editor->UndeleteGroup(group_);
  group_->Rebuild(true);
  group_->RecalcBounds(true, true, false, true, false);
  if (editor) {
    editor->SelectGraphic(group_);
    editor->OnGraphicsChanged(0);
  }
  group_->RegenerateAndUpdateMembers();
  return ACTION_DONE;
}
