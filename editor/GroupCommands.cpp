// "Group All" and "Select All": every top-level object of the layout goes
// into one new group, or into a temporary selection group.
#include <algorithm>
#include <vector>

#include "app/SettingsStore2.h"
#include "core/ActionGroupScope.h"
#include "core/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "graphics/AddGroupOrSelectionAction.h"
#include "graphics/Group.h"
#include "graphics/OwnerChain.h"

// Works in two passes: it first collects and detaches the objects that qualify, then hangs them
// all under one new group. The result is null when nothing qualifies, and the lone object itself
// when there is just one and force is off. The select argument matters only in that lone case; a
// new group is selected regardless.
CBaseGraphic* CPartEditor::GroupAll(bool group, bool select, bool force) {
  CActionGroupScope scope(group ? "Group All" : "Select All", __LINE__, __FILE__);
  const bool singleLevel =
      CurrentSettingsStore->GetInt(nullptr, "Globals.SingleLevelGrouping", "0") != 0;
  std::vector<CBaseGraphic*> collected;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position)) {
    CBaseGraphic* top = FindTopOwner(graphic);
    CBaseGraphic* x = top ? top : graphic;
    // Graphics can share a top owner: three members of one group lead here three times, and only
    // the first adds it.
    if (std::find(collected.begin(), collected.end(), x) != collected.end()) continue;
    if (x->Type2 & EO2_LOCKED) continue;
    if (!singleLevel && x->OwnerGroup) continue;
    if (!CBaseGraphic::CanGroup(x)) continue;
    CBaseGraphic::SetOwner(x, nullptr, true, false);
    collected.push_back(x);
  }
  if (collected.empty()) return nullptr;
  if (collected.size() == 1 && !force) {
    if (select) SelectGraphic(collected.front());
    return collected.front();
  }
  CGroup* result = AddNewGroup(!group);
  if (!result) return nullptr;
  result->SetName("Group");
  for (CBaseGraphic* x : collected) CBaseGraphic::SetOwner(x, result, false, false);
  result->UpdateTextGroupFlags();
  result->Rebuild(true);
  // Recorded before the scope stops, so that it falls within the named undo step.
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(result));
  scope.Stop(__LINE__, __FILE__);
  SelectGraphic(result);
  return result;
}
