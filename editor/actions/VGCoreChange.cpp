/*
 * Keeps two copies of a graphic's base fields, one from construction and one from Commit, and lets
 * Undo and Redo write one of them back through Restore.
 */
#include "editor/actions/VGCoreChange.h"

#include "core/undo/ActionRecorder.h"

CVGCoreChange::CVGCoreChange(const char* name, CBaseGraphic* graphic, bool resetTool, int line,
                             const char* file)
    : CAction(name, line ? line : __LINE__, file ? file : __FILE__), graphic_(graphic) {
  SetResetTool(resetTool);
  if (graphic_) before_ = *graphic_;
}

void CVGCoreChange::Commit() {
  if (graphic_) after_ = *graphic_;
  CActionRecorder::Global().Add(this);
}

void CVGCoreChange::Restore(const CBaseGraphic& state) {
  // Comes before the pointer check, so the tool is dealt with even when the graphic is no longer
  // valid.
  ResetEditToolIfNeeded();
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  graphic_->Update(1024, 0);
  static_cast<CBaseGraphic&>(*graphic_) = state;
  graphic_->FlagRegen(1, 0, 0, 0);
  graphic_->Update(1024, 0);
  graphic_->UpdateEffects(0, 0);
}

int CVGCoreChange::Redo() {
  Restore(after_);
  return ACTION_DONE;
}

int CVGCoreChange::Undo() {
  Restore(before_);
  return ACTION_DONE;
}
