// What the drawing engines ask of every graphic before they draw it.
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

// IsHidden is with the dependants (Graphic_dyndeps.cpp).

bool CBaseGraphic::IsColorTestExempt() {
  return TestFlag(7, 0x10000000, 0, 0) || HasLinkedObject();
}

bool CBaseGraphic::IsPlainColorCandidate() { return !IsDimension() && !TestFlag(5, 0x2000, 0, 0); }

bool CBaseGraphic::IsClippedInGroup(const CBaseGraphic* graphic) {
  if (!graphic || !graphic->OwnerGroup || (graphic->OwnerGroup->Type2 & EO2_SELECTION))
    return false;
  const auto* group = static_cast<const CGroup*>(graphic->OwnerGroup);
  for (CBaseGraphic* member : group->GetMembers())
    if (member != graphic && IsClipPathOf(graphic, member)) return true;
  return false;
}

bool CBaseGraphic::IsClipPathOf(const CBaseGraphic* graphic, const CBaseGraphic* other) {
  return graphic && other && other->OwnerGroup == graphic->OwnerGroup && other->HasActiveClipPath();
}
