/*
 * Makes the same UpdateEffects call on undo and on redo, since the step holds no state besides its
 * graphic.
 */
#include "layers/actions/RegenEffects.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/base/BaseGraphic.h"

CRegenEffects::CRegenEffects(CBaseGraphic* graphic)
    : CAction("Regen Effects", __LINE__, __FILE__), graphic_(graphic) {}

void CRegenEffects::Record(CBaseGraphic* graphic) {
  CActionRecorder::Global().Add(new CRegenEffects(graphic));
}

CRegenEffects::~CRegenEffects() = default;

// Record has already handed the step to the recorder; adding it here as well would enter it twice.
void CRegenEffects::Commit() {}

int CRegenEffects::Undo() {
  if (graphic_) graphic_->UpdateEffects(0, 0);
  return ACTION_DONE;
}

int CRegenEffects::Redo() {
  if (graphic_) graphic_->UpdateEffects(0, 0);
  return ACTION_DONE;
}
