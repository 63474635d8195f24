// Readable dumps of a graphic's flag words and of a group's member tree, for
// the trace channel.
#include <string>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"

void CBaseGraphic::SetFlag8AndUpdate() {
  Type |= 0x8;
  Update(1024, 0);
}

void CBaseGraphic::DumpFlags() const {
  // The part flag words live on parts; a group shows them as 0.
  const CGraphic* part = (Type & EO_PART) ? static_cast<const CGraphic*>(this) : nullptr;
  TraceMsg("\n[%s] Flags", Name);
  TraceMsg("Type: %s", TypeText(Type));
  TraceMsg("Type2: %s", Type2Text(Type2));
  TraceMsg("Flags: %s", FlagsText(part ? part->Flags : 0));
  TraceMsg("Flags2: %s", Flags2Text(part ? part->Flags2 : 0));
  TraceMsg("Flags3: %s", Flags3Text(part ? part->Flags3 : 0));
  TraceMsg("Flags4: %s", Flags4Text(part ? part->Flags4 : 0));
  TraceMsg("\n");
}

int CBaseGraphic::DumpGroup(int depth) {
  if (!Globals.VectorDumps) return 0;
  const std::string indent(depth > 0 ? depth : 0, ' ');
  TraceMsg("-\n -- GROUP DUMP START: %s", Name);
  TraceMsg("%sCGroup: %s", indent.c_str(), Name);
  int written = 0;
  auto* group = dynamic_cast<CGroup*>(this);
  if (!group) {
    TraceMsg("%s-- NOT A GROUP: %s", indent.c_str(), Name);
  } else {
    group->RebuildChildren(false);
    const std::string memberIndent = indent + ' ';
    void* position = nullptr;
    while (CBaseGraphic* member = group->NextChild(position)) {
      // A member that is no live graphic, or that no longer names this
      // group as its owner, ends the walk: what follows cannot be trusted.
      const bool live = (member->Type & EO_PART)
                            ? CGraphic::IsValidGraphic(static_cast<const CGraphic*>(member))
                            : IsValidPtr(member);
      if (!live || member->OwnerGroup != this) {
        TraceMsg("%s-- BROKEN MEMBER LINK in %s", memberIndent.c_str(), Name);
        break;
      }
      ++written;
      if (member->Type & EO_GROUP)
        member->DumpGroup(depth + 1);
      else
        TraceMsg("%sCAtomicGraphic: %s", memberIndent.c_str(), member->Name);
    }
  }
  TraceMsg("-- GROUP DUMP STOP\n");
  return written;
}
