// Dissolving groups, with and without undo.
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "graphics/actions/SelectAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/Ungroup.h"
#include "graphics/host/EditorLink.h"

void CGroup::UnGroup(bool eraseSelection, bool deselect, bool notify) {
  TraceMsg("CGroup::UnGroup %s", Name);
  CActionGroupScope scope("Ungroup", __LINE__, __FILE__);
  // Undo gives back the selection there was.
  if (pEditor)
    AddAction(new CSelectAction(nullptr, pEditor->GetCurrentObject()), __LINE__, __FILE__);
  TraceMsg("CGroup::UnGroup(%s)", Name);
  DestroyGroup(true, false);
  // The group is empty now; its update only clears what it drew.
  if (eraseSelection) Update(0x400, 0);
  if (deselect && pEditor) pEditor->DeselectObj(false);
  scope.Stop(__LINE__, __FILE__);
  if (notify && pEditor) pEditor->OnGraphicsChanged(0);
}

void CGroup::DestroyGroup(bool undo, bool check) {
  if (undo) {
    if (check && RebuildChildren(true) == 0) return;
    if (check) RefreshBounds(true, true, 0, false);
    AddAction(new CUngroup(this, check, true), __LINE__, __FILE__);
    return;
  }
  RebuildChildren(true);
  for (CBaseGraphic* child : GetChildren())
    if (child->dwOwnerID == ID || !child->OwnerGroup) SetOwner(child, nullptr, false, false);
  if (pEditor) pEditor->MarkGroupDeleted(this);
}
