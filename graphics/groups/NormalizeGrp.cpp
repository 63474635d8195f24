/*
 * Passes a group on to CGroup::NormalizeGroup and traces the result; the member count is read
 * before normalising, which might change it.
 */
#include "graphics/groups/NormalizeGrp.h"

#include "core/logs/Trace.h"
#include "graphics/groups/Group.h"

CBaseGraphic* NormalizeGrp(CBaseGraphic* graphic, DWORD options) {
  CGroup* group = graphic ? graphic->GetAsGroup() : nullptr;
  if (!group) return graphic;
  const int members = group->GetMemberCount();
  int normalised = 0;
  group->NormalizeGroup(options, &normalised);
  TraceMsg("NormalizeGrp(grpsize %d  normcnt %d)", members, normalised);
  return graphic;
}
