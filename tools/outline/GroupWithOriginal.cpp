#include "tools/outline/GroupWithOriginal.h"

#include "editor/LayoutEditor.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"

namespace {

// The objects a graphic brings into the new group: a group's direct
// children when it is flattened (the group itself dissolved, with undo),
// else the graphic as it is.
void CollectForGroup(CBaseGraphic* graphic, bool flatten, std::vector<CBaseGraphic*>& out) {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(graphic);
  if (!flatten || !group) {
    out.push_back(graphic);
    return;
  }
  const std::vector<CBaseGraphic*> children = group->GetChildren();
  group->DestroyGroup(true, false);
  out.insert(out.end(), children.begin(), children.end());
}

}  // namespace

CBaseGraphic* GroupGraphics(CPartEditor* editor, const std::vector<CBaseGraphic*>& objects) {
  auto* layout = dynamic_cast<CLayoutEditor*>(editor);
  if (!layout || objects.empty()) return nullptr;
  return layout->GroupObjects(objects, false);
}

CBaseGraphic* GroupWithOriginal(CPartEditor* editor, CBaseGraphic* original, CBaseGraphic* made,
                                int flag) {
  if (!original || !made || !dynamic_cast<CLayoutEditor*>(editor)) return nullptr;
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(original)) {
    // Regrouping recalculates each member's bounds and group state: a deep
    // copy of every member part keeps them, so that undo gives the group
    // back as it was.
    for (CBaseGraphic* member : group->GetMembers())
      if (CGraphic* part = member->GetAsPart()) {
        auto* deep = new COVDeepAction("CalcBounds", part, false, 0, __LINE__, __FILE__);
        part->RecalcGroup(false);
        deep->Commit();
      }
  }
  const bool flatten = flag != 0;
  std::vector<CBaseGraphic*> objects;
  CollectForGroup(original, flatten, objects);
  CollectForGroup(made, flatten, objects);
  return GroupGraphics(editor, objects);
}
