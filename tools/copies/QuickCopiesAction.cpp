/*
 * Swaps a graphic's whole quick-copies record for undo and redo, relying on the action being
 * created before the record changes and committed after it, since both copy the record as it then
 * stands.
 */
#include "tools/copies/QuickCopiesAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"

CQuickCopiesAction::CQuickCopiesAction(CGraphic* graphic)
    : CAction("Quick Copies", __LINE__, __FILE__), graphic_(graphic) {
  // Until Commit runs, after_ equals before_, so Redo would put back the old record.
  if (graphic_) before_ = after_ = graphic_->QuickCopies;
}

CQuickCopiesAction::~CQuickCopiesAction() = default;

CBaseGraphic* CQuickCopiesAction::GetGraphic() { return graphic_; }

void CQuickCopiesAction::Commit() {
  if (graphic_) {
    after_ = graphic_->QuickCopies;
    graphic_->v_SaveStateToAS();
  }
  AddAction(this, __LINE__, __FILE__);
}

int CQuickCopiesAction::Put(const QUICKCOPIES& record) {
  if (!graphic_) return ACTION_DONE;
  // The old copies' area is repainted before and the new one after.
  graphic_->Update(0, 0);
  graphic_->QuickCopies = record;
  graphic_->FlagRegen(0, 0, 0, 0);
  graphic_->RegenAndUpdate(0);
  graphic_->v_SaveStateToAS();
  return ACTION_DONE;
}

int CQuickCopiesAction::Undo() { return Put(before_); }

int CQuickCopiesAction::Redo() { return Put(after_); }
