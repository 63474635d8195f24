/*
 * Takes a group apart on construction and keeps each detached child with its former owner, so that
 * Undo can link them again. The children are collected once and used again by Redo, while
 * detached_ is refilled on each run.
 */
#include "graphics/groups/Ungroup.h"

#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CUngroup::CUngroup(CGroup* group, bool rebuild, bool keepClipped)
    : CAction(50105u, __LINE__, __FILE__),
      group_(group),
      keepClipped_(keepClipped),
      selection_(group && (group->Type2 & EO2_SELECTION)) {
  if (group_) group_->CollectChildren(children_, rebuild);
  Do();
}

CBaseGraphic* CUngroup::GetGraphic() { return group_; }

void CUngroup::Do() {
  if (!group_) return;
  TraceMsg("Ungroup do start");
  detached_.clear();
  for (CBaseGraphic* child : children_) {
    // A child with an active clip path keeps its owner unless keepClipped_ is set.
    if (!child->HasActiveClipPath() || keepClipped_) {
      TraceMsg("Ungroup (%p): %s", static_cast<void*>(child), CBaseGraphic::GetNameSafe(child));
      detached_.emplace_back(child, child->OwnerGroup);
      CBaseGraphic::SetOwnerLink(child, nullptr);
    }
  }
  // A second loop, so that effects and contours are updated only after all links are cleared.
  for (CBaseGraphic* child : children_) {
    child->UpdateEffectsDefault();
    child->UpdateContours(0, 0);
  }
  TraceMsg("Ungroup do stop");
  // The group is marked, not freed; Undo needs the object again.
  if (group_->pEditor) group_->pEditor->MarkGroupDeleted(group_);
  if (group_->EORefs) group_->EORefs->RemoveAll();
  if (group_->PartRefs) group_->PartRefs->RemoveAll();
}

int CUngroup::Redo() {
  Do();
  if (group_) group_->RegenerateAndUpdateMembers();
  return ACTION_DONE;
}

int CUngroup::Undo() {
  if (!group_) return ACTION_DONE;
  // Links come back before the group is rebuilt and its members updated.
  for (const auto& [child, owner] : detached_) CBaseGraphic::SetOwnerLink(child, owner);
  if (group_->pEditor) group_->pEditor->UndeleteGroup(group_);
  group_->RegenerateAndUpdateMembers();
  group_->UpdateContours(0, 0);
  return ACTION_DONE;
}
