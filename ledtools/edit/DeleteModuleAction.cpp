/*
 * Logs the module counts of the deep copy and the live letter around an undo; copying and
 * restoring stay with the base class.
 */
#include "ledtools/edit/DeleteModuleAction.h"

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"

CDeleteModuleAction::CDeleteModuleAction(CGraphic* letter)
    : COVDeepAction("Delete LED Module", letter, false, 0, __LINE__, "LEDPropBar"),
      letter_(letter) {
  TraceMsg("Delete module undo: pre: %d modules", GetBefore().LEDParams.GetModuleCount());
}

int CDeleteModuleAction::Undo() {
  // A letter that is null or no longer valid counts as 0 modules.
  const int now =
      letter_ && CGraphic::IsValidGraphic(letter_) ? letter_->LEDParams.GetModuleCount() : 0;
  TraceMsg("Delete module undo: pre: %d modules,  post: %d modules",
           GetBefore().LEDParams.GetModuleCount(), now);
  return COVDeepAction::Undo();
}
