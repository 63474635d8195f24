/*
 * Reads the rendering intent at construction and again at Commit, so the change has to happen
 * between the two. Undo and redo pass one of the values to Restore, which sets it and saves the
 * graphic again.
 */
#include "graphics/actions/ChangeRIAction.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"

CChangeRIAction::CChangeRIAction(CGraphic* graphic)
    : CAction("Change Rendering Intent", 0, nullptr), graphic_(graphic) {
  if (graphic_) before_ = static_cast<LONG>(graphic_->GetRenderingIntent());
}

CChangeRIAction::~CChangeRIAction() = default;

CBaseGraphic* CChangeRIAction::GetGraphic() { return graphic_; }

void CChangeRIAction::Commit() {
  // Without a graphic both values stay 0, and Restore does nothing with them.
  if (graphic_) after_ = static_cast<LONG>(graphic_->GetRenderingIntent());
  SafeSaveStateToAS(graphic_);
  CActionRecorder::Global().Add(this);
}

int CChangeRIAction::Restore(LONG intent) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  graphic_->SetRenderingIntent(intent, true, false);
  SafeSaveStateToAS(graphic_);
  return ACTION_DONE;
}

int CChangeRIAction::Redo() { return Restore(after_); }
int CChangeRIAction::Undo() { return Restore(before_); }
