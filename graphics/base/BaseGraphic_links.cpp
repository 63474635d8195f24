// The dependency tests over link ids.
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"

bool CBaseGraphic::DependsOn(const LINKID& id) const {
  // An unset id must stop here, or it could equal the unset SourceID of a graphic that has no
  // source.
  if (!id.IsSet()) return false;
  const CGraphic* g = const_cast<CBaseGraphic*>(this)->GetAsGraphic();
  if (!g) return false;
  if (g->SourceID == id) return true;
  // The two dimension sources count only while the flag marks the graphic as a dimension.
  return (g->Flags2 & PF2_DIMENSION) &&
         (g->Dimension.Sources[0] == id || g->Dimension.Sources[1] == id);
}

bool CBaseGraphic::DependsOnAnyPartOf(CBaseGraphic* group) const {
  if (!group) return false;
  // Direct membership counts as dependence, without comparing any ids.
  if (OwnerGroup == group) return true;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(group, position)) {
    const CGraphic* g = part->GetAsGraphic();
    if (g && DependsOn(g->LinkID)) return true;
  }
  return false;
}

// GetEffectSourceOrSelf is with the dependants (Graphic_dyndeps.cpp).
