/*
 * Puts one of two kept module records back at a run and module index, then regenerates the
 * graphic; the live module is never referred to by address.
 */
#include "led/actions/ModifyLEDModuleAction.h"

#include "core/FormatText.h"
#include "graphics/Graphic.h"

CModifyLEDModuleAction::CModifyLEDModuleAction(CGraphic* graphic, int runIndex, int moduleIndex,
                                               const CLEDModule& after, const CLEDModule& before,
                                               const char* name)
    : CAction(TranslateText(name ? name : ""), __LINE__, __FILE__),
      before_(before),
      after_(after),
      where_{runIndex, moduleIndex},
      graphic_(graphic) {
  // The supply records are assigned explicitly, so each kept module carries its source's supply
  // whatever the module's copy constructor does with it.
  before_.PowerSupply = before.PowerSupply;
  after_.PowerSupply = after.PowerSupply;
}

void CModifyLEDModuleAction::Apply(const CLEDModule& record) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  ReplaceModuleAtPosition(graphic_, record, where_);
  RegenLEDGraphic(graphic_);
}

int CModifyLEDModuleAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}

int CModifyLEDModuleAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}
