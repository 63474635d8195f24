// Group commands that work on one group: aligning its children and telling
// an image-and-shape pair.
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"

namespace {

// How far the graphic's box must move so that its left edge (0), centre
// (1) or right edge (2) lies on the rectangle's.
float AlignOffset(const FRECT& box, const FRECT& r, int alignment) {
  switch (alignment) {
    case 1:
      return (r.left + r.right) / 2 - (box.left + box.right) / 2;
    case 2:
      return r.right - box.right;
    default:
      return r.left - box.left;
  }
}

}  // namespace

void CGroup::Align(int alignment, const FRECT* rect) {
  CActionGroupScope scope("Align", __LINE__, __FILE__);
  CGroupChangeAction::Record("Align", this);
  NormalizeGroup(0);
  const FRECT r = rect ? *rect : GetRotatedBounds();
  RebuildChildren(true);
  for (CBaseGraphic* child : GetChildren()) {
    if (CGroup* g = child->GetAsGroup()) {
      g->RecalcBounds(true, true, false, true, false);
      g->Translate(AlignOffset(g->GetRotatedBounds(), r, alignment), 0, 0);
      UpdateGroup(false, true);
    } else if (CGraphic* part = child->GetAsPart()) {
      COVDeepAction* action = new COVDeepAction("Align", part, false, 0, __LINE__, __FILE__);
      // Text takes the same alignment, so that editing it keeps the edge.
      part->SetAlign(alignment, true, false);
      part->Org.x += AlignOffset(part->GetRotatedBounds(), r, alignment);
      part->FlagRegen(0, 0, 0, 0);
      action->Commit();
    }
  }
  RecalcBounds(true, true, false, true, false);
  scope.Stop(__LINE__, __FILE__);
}

bool CGroup::IsPhotomaskPair() {
  RewindMembers();
  const std::vector<CBaseGraphic*> members = GetMembers();
  if (members.size() != 2) return false;
  return members[0]->NeedsTransparency(0) != members[1]->NeedsTransparency(0);
}
