/*
 * Keeps the profile text twice, copied from the graphic at construction and at Commit, so later
 * changes to the graphic do not alter either. Undo and redo share Restore and differ only in the
 * copy they pass.
 */
#include "graphics/actions/ChangeProfileAction.h"

#include <cstring>

#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"

namespace {

// Copies at most 259 bytes into the zeroed field, so the text stays terminated; a longer one is
// cut.
void CopyProfile(char (&field)[260], const char* text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text, strnlen(text, sizeof field - 1));
}

}  // namespace

CChangeProfileAction::CChangeProfileAction(CGraphic* graphic)
    : CAction("Change Profile", 0, nullptr), graphic_(graphic) {
  if (graphic_) CopyProfile(before_, graphic_->ColorProfile);
}

CChangeProfileAction::~CChangeProfileAction() = default;

CBaseGraphic* CChangeProfileAction::GetGraphic() { return graphic_; }

void CChangeProfileAction::Commit() {
  if (graphic_) CopyProfile(after_, graphic_->ColorProfile);
  SafeSaveStateToAS(graphic_);
  CActionRecorder::Global().Add(this);
}

int CChangeProfileAction::Restore(const char* profile) {
  // The graphic may be gone by the time of an undo; the step then counts as done without a change.
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  graphic_->SetColorProfile(profile, true, false);
  SafeSaveStateToAS(graphic_);
  return ACTION_DONE;
}

int CChangeProfileAction::Redo() { return Restore(after_); }
int CChangeProfileAction::Undo() { return Restore(before_); }
