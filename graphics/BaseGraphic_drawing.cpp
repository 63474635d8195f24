// What the drawing engines ask of every graphic before they draw it.
#include "graphics/BaseGraphic.h"
#include "graphics/Graphic.h"

bool CBaseGraphic::IsHidden(const CBaseGraphic* graphic) {
  if (!graphic) return true;
  if (graphic->Type & EO_NODRAW) return true;
  const CGraphic* part = const_cast<CBaseGraphic*>(graphic)->GetAsPart();
  if (!part || !part->SourceID.IsSet()) return false;
  // A dependant is drawn only while its source is.
  const CGraphic* source = part->GetSourceGraphic();
  return source && (source->Type & EO_NODRAW);
}
