/*
 * Keeps a first-in, first-out list of groups awaiting a contour update, at most one entry per
 * group. Each entry is a snapshot that lets FindLivePendingGroup tell later whether the stored
 * pointer still means the same group. GroupContourTimerProc only looks whether the list is empty
 * and leaves the work to the window's command handler.
 */
#include "effects/GroupContourQueue.h"
#include "effects/GroupContourQueueInternals.h"

#include <algorithm>

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"

namespace group_contour_queue_internals {

std::vector<PendingGroupContour>& Pending() {
  static std::vector<PendingGroupContour> pending;
  return pending;
}

}  // namespace group_contour_queue_internals

namespace {

constexpr UINT kCmdRegenDirtyContours = 23196;

std::vector<PendingGroupContour>::iterator Find(CBaseGraphic* group) {
  auto& pending = group_contour_queue_internals::Pending();
  return std::find_if(pending.begin(), pending.end(),
                      [group](const PendingGroupContour& e) { return e.group == group; });
}

// A graphic that is not a CGroup keeps number 0 and no members; without a current editor only the
// number is noted.
PendingGroupContour EntryOf(CBaseGraphic* group) {
  PendingGroupContour entry;
  entry.group = group;
  auto* g = dynamic_cast<CGroup*>(group);
  if (!g) return entry;
  entry.number = g->ID;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) {
    void* position = nullptr;
    while (CGraphic* member = editor->GetNextGraphic(position))
      if (member->LinkID.IsSet() && g->ContainsNested(member))
        entry.members.push_back(member->LinkID);
  }
  return entry;
}

}  // namespace

void AddPendingGroupContour(CBaseGraphic* group) {
  if (!group) return;
  auto found = Find(group);
  // A group queued again is overwritten where it stands, so it keeps its turn.
  if (found != group_contour_queue_internals::Pending().end())
    *found = EntryOf(group);
  else
    group_contour_queue_internals::Pending().push_back(EntryOf(group));
}

void RemovePendingGroupContour(CBaseGraphic* group) {
  auto& pending = group_contour_queue_internals::Pending();
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [group](const PendingGroupContour& e) { return e.group == group; }),
                pending.end());
}

bool HasPendingGroupContours() { return !group_contour_queue_internals::Pending().empty(); }

bool TakePendingGroupContour(PendingGroupContour& entry) {
  auto& pending = group_contour_queue_internals::Pending();
  if (pending.empty()) return false;
  entry = pending.front();
  pending.erase(pending.begin());
  return true;
}

// The stored pointer is only compared until it is found among the live groups, because it may
// point to freed memory. An entry with no members passes on the number alone.
CGroup* FindLivePendingGroup(const PendingGroupContour& entry, const std::vector<CGroup*>& groups,
                             CEditorLink& editor) {
  auto found = std::find(groups.begin(), groups.end(), entry.group);
  if (found == groups.end() || (*found)->ID != entry.number) return nullptr;
  for (const LINKID& id : entry.members) {
    CGraphic* member = editor.FindByLinkId(id);
    if (!member || !(*found)->ContainsNested(member)) return nullptr;
  }
  return *found;
}

void GroupContourTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  if (HasPendingGroupContours())
    SendMessage(window, WM_COMMAND, kCmdRegenDirtyContours, 0);
  else
    KillTimer(window, id);
}
