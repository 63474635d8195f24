#include "debug/GroupRepairs.h"

#include <algorithm>

#include <vector>

#include "core/AppMessageBox.h"
#include "core/undo/ActionGroupScope.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/UnlinkGroup.h"
#include "platform/dialogs/MessageBox.h"

bool IsGroupInEditor(const CPartEditor& editor, const CGroup* group) {
  if (!group) return false;
  void* position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position))
    if (g == group) return true;
  return false;
}

namespace {

// Whether the owner link names one of the editor's groups; the link is
// compared, not followed.
bool OwnerIsInEditor(const CPartEditor& editor, const CBaseGraphic* owner) {
  void* position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position))
    if (static_cast<const CBaseGraphic*>(g) == owner) return true;
  return false;
}

bool SomeGraphicNamesGroup(const CPartEditor& editor, DWORD id) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->dwOwnerID == id) return true;
  return false;
}

}  // namespace

int DetectGroupedOrphans(CLayoutEditor& editor) {
  editor.NoSelection();
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->OwnerGroup && !OwnerIsInEditor(editor, g->OwnerGroup))
      DrawSelectionHandles(g, &editor, 0, true);

  std::vector<CGroup*> groups;
  position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position)) groups.push_back(g);
  int removed = 0;
  CActionGroupScope undo("Detect Grouped Orphans", __LINE__, __FILE__);
  undo.DropIfEmpty();
  for (CGroup* group : groups) {
    if (group->RebuildAndCount() != 0) continue;
    AppMessageBox("Found zero-size bogus group", nullptr, MB_OK);
    if (group->ID != 0 && SomeGraphicNamesGroup(editor, group->ID)) {
      AppMessageBox("Found zero-size group with at least one graphic referring to it by ID",
                    nullptr, MB_OK);
      continue;
    }
    // Taken out as the deletion of a group does, so that undo brings it back.
    CActionRecorder::Global().Add(new CUnlinkGroup(group));
    editor.MarkGroupDeleted(group);
    ++removed;
  }
  return removed;
}

int CheckGroupOwners(CLayoutEditor& editor, bool repair) {
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* g = editor.GetNextGroup(position)) groups.push_back(g);
  int missing = 0;
  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const DWORD id = g->dwOwnerID;
    const bool found = id == 0 || std::any_of(groups.begin(), groups.end(),
                                              [id](const CGroup* group) { return group->ID == id; });
    if (found) {
      TraceMsg("[%-30.30s] owner ID = %3d", g->Name, static_cast<int>(id));
      continue;
    }
    TraceMsg("No owner group present for graphic '%s'!", g->Name);
    ++missing;
    if (repair) g->SetOwnerId(0);
  }
  for (CGroup* group : groups) group->RecalcBounds(true, true, false, true, false);
  return missing;
}
