#include "graphics/base/PartIteration.h"

#include "graphics/base/BaseGraphic.h"

CBaseGraphic* GetNextPart(CBaseGraphic* graphic, void*& position) {
  if (!graphic) return nullptr;
  if (graphic->Type & EO_PART) {
    if (position) return nullptr;
    position = graphic;
    return graphic;
  }
  if (graphic->Type & EO_GROUP) return graphic->NextMember(position);
  return nullptr;
}

bool IsNeonGraphic(CBaseGraphic* graphic) { return graphic && graphic->IsNeon(); }
