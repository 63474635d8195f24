// The group links of a loaded layout: formats that store no member lists
// name each object's group by its id, and the links are made from those
// ids after the load.
#include <set>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "document/LayoutFileEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrNestedGroupsFixed = 16022;

}  // namespace

void CLayoutFileEditor::AttachGroups() {
  CEditorLink& parts = GetEditorLink();
  // The owners are looked up among the current editor's groups: this
  // layout's, for the time of the pass.
  struct CurrentEditor {
    CEditorLink& parts;
    CEditorLink* kept = CEditorLink::GetCurrent();
    ~CurrentEditor() {
      if (kept)
        kept->MakeCurrent(true);
      else
        parts.MakeCurrent(false);
    }
  } current{parts};
  parts.MakeCurrent(true);
  TraceMsg("\nAttachGroups()");
  void* position = nullptr;
  while (CGraphic* g = parts.GetNextGraphic(position)) {
    TraceMsg("Graphic %p  OwnerID %d", static_cast<void*>(g), static_cast<int>(g->dwOwnerID));
    CBaseGraphic::ResolveOwner(g);
  }

  std::vector<CGroup*> groups;
  position = nullptr;
  while (CGroup* group = parts.GetNextGroup(position)) groups.push_back(group);
  // A later group of an id already seen, and a group of id 0, cannot be
  // named by any owner id: they go before the owners are resolved, so that
  // no object is linked to them.
  std::set<DWORD> seen;
  std::vector<CGroup*> kept;
  for (CGroup* group : groups) {
    if (group->ID == 0 || !seen.insert(group->ID).second) {
      if (group->ID) TraceMsg("Removing group with duplicate id %d!", static_cast<int>(group->ID));
      parts.MarkGroupDeleted(group);
      continue;
    }
    kept.push_back(group);
  }
  for (CGroup* group : kept) {
    CBaseGraphic::ResolveOwner(group);
    TraceMsg("Group %d (%p) has parent of %d (%p)", static_cast<int>(group->ID),
             static_cast<void*>(group), static_cast<int>(group->dwOwnerID),
             static_cast<void*>(CBaseGraphic::GetOwnerGroup(group)));
  }

  bool cycle = false;
  for (CGroup* group : kept) {
    if (!FindOwnerCycle(group, nullptr)) continue;
    cycle = true;
    CBaseGraphic::SetOwnerLink(group, nullptr);
    position = nullptr;
    while (CGraphic* g = parts.GetNextGraphic(position))
      if (g->dwOwnerID == group->ID) CBaseGraphic::SetOwnerLink(g, nullptr);
    for (CGroup* other : kept)
      if (other->dwOwnerID == group->ID) CBaseGraphic::SetOwnerLink(other, nullptr);
  }
  CGroup::RebuildMemberLists(GetEditorLink(), kept);
  if (cycle)
    AppMessageBox(GetResString(kStrNestedGroupsFixed), nullptr, MB_OK | MB_ICONINFORMATION);
}
