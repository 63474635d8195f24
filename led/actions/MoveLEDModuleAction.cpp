/*
 * Writes one of two kept positions back to a module found by its run and module index, leaving its
 * other values to the runs.
 */
#include "led/actions/MoveLEDModuleAction.h"

#include "core/FormatText.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"

// The new position is read from the module here, so it must already have moved: from x 10 to 14,
// undo writes 10 and redo 14.
CMoveLEDModuleAction::CMoveLEDModuleAction(CGraphic* graphic, int runIndex, int moduleIndex,
                                           const CLEDModule& module, float oldX, float oldY,
                                           const char* name)
    : CAction(TranslateText(name ? name : ""), __LINE__, __FILE__),
      oldPos_(oldX, oldY),
      newPos_(module.x, module.y),
      where_{runIndex, moduleIndex},
      graphic_(graphic) {}

void CMoveLEDModuleAction::Apply(const FPOINT& position) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  SetModuleAtPosition(graphic_, position.x, position.y, where_);
  RegenLEDGraphic(graphic_);
}

int CMoveLEDModuleAction::Redo() {
  Apply(newPos_);
  return ACTION_DONE;
}

int CMoveLEDModuleAction::Undo() {
  Apply(oldPos_);
  return ACTION_DONE;
}
