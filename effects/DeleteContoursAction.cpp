#include "effects/DeleteContoursAction.h"

#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

namespace {

// The group's contour graphic is in the layout: a dependant "Dynamic Group
// Contour" of one of its parts.
bool HasGroupContour(CGroup* group) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return false;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(group, position))
    if (CGraphic* g = member->GetAsPart(); g && g->LinkID.IsSet())
      if (editor->FindDependant(g->LinkID, "Dynamic Group Contour", nullptr, false, nullptr))
        return true;
  return false;
}

// A group whose contour the step's own actions brought back keeps that
// graphic: rebuilding would replace it, and the actions redone later hold
// the graphic they changed.
void Rebuild(CGroup* group) {
  if (!HasGroupContour(group)) group->UpdateContours(0, 0);
}

}  // namespace

CDeleteContoursAction::CDeleteContoursAction(CGroup* group, int side)
    : CAction("Update Contours", __LINE__, __FILE__), group_(group), side_(side) {}

CBaseGraphic* CDeleteContoursAction::GetGraphic() { return group_; }

int CDeleteContoursAction::Redo() {
  if (group_ && side_ == kAfter) Rebuild(group_);
  return ACTION_DONE;
}

int CDeleteContoursAction::Undo() {
  if (group_ && side_ == kBefore) Rebuild(group_);
  return ACTION_DONE;
}
