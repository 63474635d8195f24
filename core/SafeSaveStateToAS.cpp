/*
 * Asks a graphic to save its state; null is ignored.
 */
#include "core/SafeSaveStateToAS.h"

#include "graphics/BaseGraphic.h"

void SafeSaveStateToAS(CBaseGraphic* graphic) {
  if (graphic) graphic->v_SaveStateToAS();
}
