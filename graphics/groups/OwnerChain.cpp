/*
 * Answers questions about the owners above a graphic, mostly by handing small visitors to
 * WalkOwnerChain. FindOwnerCycle follows the links itself, as it must name the graphic that closes
 * the loop and also compares owner ids.
 */
#include "graphics/groups/OwnerChain.h"

#include <unordered_set>

#include "core/logs/Trace.h"
#include "graphics/groups/Group.h"

void ReportOwnerLoop(const CBaseGraphic* graphic) {
  TraceMsgUngated("Owner links of '%s' loop back; the chain is cut there",
                  CBaseGraphic::GetNameSafe(graphic));
}

CBaseGraphic* FindTopOwner(const CBaseGraphic* graphic, bool* looped) {
  CBaseGraphic* top = nullptr;
  const bool ended = WalkOwnerChain(graphic, [&top](CBaseGraphic* owner) {
    top = owner;
    return true;
  });
  if (looped) *looped = !ended;
  return top;
}

// The walk starts above the graphic, so a graphic does not count as owned by itself.
bool IsOwnedBy(const CBaseGraphic* graphic, const CBaseGraphic* group) {
  if (!group) return false;
  bool found = false;
  WalkOwnerChain(graphic, [&](CBaseGraphic* owner) {
    found = owner == group;
    return !found;
  });
  return found;
}

int CountOwners(const CBaseGraphic* graphic) {
  int count = 0;
  WalkOwnerChain(graphic, [&count](CBaseGraphic*) {
    ++count;
    return true;
  });
  return count;
}

bool FindOwnerCycle(const CGroup* group, CBaseGraphic** closedAt) {
  if (closedAt) *closedAt = nullptr;
  if (!group) return false;
  std::unordered_set<const CBaseGraphic*> visited{group};
  for (CBaseGraphic* at = group->OwnerGroup; at; at = at->OwnerGroup) {
    // With A owned by B, B by C and C by B, a walk from A inserts B and C, fails to insert B again
    // and reports B.
    const bool closes = !visited.insert(at).second || at->OwnerGroup == at ||
                        (at != group && at->dwOwnerID != 0 && at->dwOwnerID == group->ID);
    if (closes) {
      if (closedAt) *closedAt = at;
      return true;
    }
  }
  return false;
}
