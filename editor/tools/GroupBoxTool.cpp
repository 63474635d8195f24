/*
 * Turns a dragged rectangle into a group of the parts and groups it catches. GroupBoxCallback
 * keeps the drag's start and extent in a heap state between messages, and on button release hands
 * it to GroupBoxApply, which collects the objects and then selects a single one or groups several.
 * Settings decide whether touching the box is enough and whether parts are first taken out of
 * their groups.
 */
#include "editor/tools/GroupBoxTool.h"

#include <algorithm>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/undo/ActionRecorder.h"
#include "core/WindowHelpers.h"
#include "editor/PartEditor.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "platform/windows/WinMessages.h"

namespace {

// Without a settings store the answer is false, whatever the default text says.
bool Setting(const char* key, const char* defaultText) {
  return CurrentSettingsStore && CurrentSettingsStore->GetInt(nullptr, key, defaultText) != 0;
}

// Locked itself or through its top group.
bool IsLocked(const CBaseGraphic* g) {
  const CBaseGraphic* top = FindTopOwner(g);
  return (g->Type2 & EO2_LOCKED) || (top && (top->Type2 & EO2_LOCKED));
}

bool Inside(const FRECT& r, const FRECT& box) {
  return r.left >= box.left && r.right <= box.right && r.bottom >= box.bottom && r.top <= box.top;
}

// Partial overlap is enough: for a box from 0 to 10, a part from 8 to 12 touches but is not
// inside.
bool Touches(const FRECT& r, const FRECT& box) {
  return r.left <= box.right && r.right >= box.left && r.bottom <= box.top && r.top >= box.bottom;
}

}  // namespace

// Returns 1 only when a new group was made; selecting a single object returns 0.
int GroupBoxApply(const GroupBoxState& state, CPartEditor* editor) {
  if (!editor) return 0;
  FRECT box;
  box.InitLBRT(std::min(state.Start.x, state.Start.x + state.Extent.x),
               std::min(state.Start.y, state.Start.y + state.Extent.y),
               std::max(state.Start.x, state.Start.x + state.Extent.x),
               std::max(state.Start.y, state.Start.y + state.Extent.y));
  // Holding Alt goes back to requiring full enclosure.
  const bool touch = Setting("Globals.SelectByTouching", "0") && !IsAltKeyDown();
  const bool singleLevel = Setting("Globals.SingleLevelGrouping", "0");
  auto caught = [&](const FRECT& r) { return touch ? Touches(r, box) : Inside(r, box); };

  // The boxes are compared in layout units: a part by its true bounds
  // (stroke included), a group by its rotated frame.
  std::vector<CBaseGraphic*> taken;
  void* position = nullptr;
  while (CGraphic* graphic = editor->GetNextGraphic(position)) {
    if (IsLocked(graphic) || !CBaseGraphic::CanGroup(graphic)) continue;
    // A grouped part is normally left to its group, which the second loop tests as a whole. With
    // single-level grouping it is taken by itself and detached first.
    if (CBaseGraphic::IsGrouped(graphic) && !singleLevel) continue;
    if (!caught(graphic->GetDistortedRWBounds())) continue;
    if (singleLevel) CBaseGraphic::SetOwner(graphic, nullptr, true, false);
    taken.push_back(graphic);
  }
  position = nullptr;
  while (CGroup* group = editor->GetNextGroup(position)) {
    // Nested groups are skipped, since their outermost group stands for them.
    if ((group->Type2 & EO2_LOCKED) || CBaseGraphic::IsGrouped(group)) continue;
    if (caught(group->GetRotatedBounds())) taken.push_back(group);
  }

  if (taken.size() == 1) {
    editor->SelectGraphic(taken.front());
    return 0;
  }
  if (taken.empty()) return 0;
  CGroup* group = editor->AddNewGroup(false);
  if (!group) return 0;
  // Members are attached before the rebuild and bounds calls, which work on the group's content.
  for (CBaseGraphic* g : taken) CBaseGraphic::SetOwner(g, group, false, false);
  group->Rebuild(true);
  group->SetName("Group");
  group->UpdateTextGroupFlags();
  group->RecalcBounds(true, true, false, true, false);
  if (!Setting("Globals.AutoGrouping", "1")) group->Type2 |= EO2_SELECTION;
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  editor->SelectGraphic(group);
  if (group->FindClipMember(nullptr, false)) group->Update(0x400, 0);
  editor->OnGraphicsChanged(0);
  group->NormalizeGroup(0);
  group->UpdateContours(0, 0);
  return 1;
}

// The state pointer is passed by reference because this function owns it: allocated on create,
// freed and nulled on button release. Moves and releases without a state are ignored.
LRESULT GroupBoxCallback(GroupBoxState*& state, CPartEditor* editor, UINT message,
                         const FPOINT& point, const char** name) {
  switch (message) {
    case kToolCreateMessage:
      // Frees a state left from a drag that never saw its button release; deleting null does
      // nothing.
      delete state;
      state = new GroupBoxState{point, FPOINT(0, 0)};
      return 1;
    case WM_MOUSEMOVE:
      if (!state) return 0;
      // Dragging a box drops the selection there was.
      if (editor && editor->GetCurrentObject()) editor->DeselectObj(false);
      state->Extent = FPOINT(point.x - state->Start.x, point.y - state->Start.y);
      return 0;
    case WM_LBUTTONUP: {
      if (!state) return 0;
      state->Extent = FPOINT(point.x - state->Start.x, point.y - state->Start.y);
      // Makes the extent positive while covering the same area: start 10 with extent -4 becomes
      // start 6 with extent 4.
      if (state->Extent.x < 0) {
        state->Start.x += state->Extent.x;
        state->Extent.x = -state->Extent.x;
      }
      if (state->Extent.y < 0) {
        state->Start.y += state->Extent.y;
        state->Extent.y = -state->Extent.y;
      }
      GroupBoxApply(*state, editor);
      delete state;
      state = nullptr;
      return 1;
    }
    case kToolNameMessage:
      if (name) *name = "GroupBox";
      return 1;
    default:
      return 0;
  }
}
