/*
 * Keeps two snapshots of a graphic's LED flag word and writes one of them back whole, so bits
 * changed by other code since then are overwritten too.
 */
#include "led/actions/ChangeLEDFlagsAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDModulePosition.h"

CChangeLEDFlagsAction::CChangeLEDFlagsAction(CGraphic* graphic, const char* name)
    : CAction(name ? name : "", __LINE__, __FILE__), graphic_(graphic) {
  // Both words start equal, so until Commit a redo restores the starting state.
  if (graphic_) oldFlags_ = newFlags_ = graphic_->LEDParams.Flags;
}

void CChangeLEDFlagsAction::Commit() {
  if (graphic_) newFlags_ = graphic_->LEDParams.Flags;
  AddAction(this, __LINE__, __FILE__);
}

void CChangeLEDFlagsAction::Apply(DWORD flags) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  graphic_->LEDParams.Flags = flags;
  RegenLEDGraphic(graphic_);
}

int CChangeLEDFlagsAction::Redo() {
  Apply(newFlags_);
  return ACTION_DONE;
}

int CChangeLEDFlagsAction::Undo() {
  Apply(oldFlags_);
  return ACTION_DONE;
}
