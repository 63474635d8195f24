/*
 * Switches a graphic's clipping path through one helper, Apply, which undo and redo call with
 * opposite states.
 */
#include "layers/actions/SetClipPathAction.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/base/BaseGraphic.h"

namespace {
constexpr unsigned kClippingPathName = 50075;
// The update after a clip-path change.
constexpr DWORD kClipPathUpdate = 0x400;
}  // namespace

CSetClipPathAction::CSetClipPathAction(CBaseGraphic* graphic, bool on)
    : CAction(kClippingPathName, __LINE__, __FILE__), graphic_(graphic), on_(on) {}

CSetClipPathAction::~CSetClipPathAction() = default;

void CSetClipPathAction::Commit() { CActionRecorder::Global().Add(this); }

void CSetClipPathAction::Apply(bool on) {
  if (!graphic_) return;
  graphic_->SetClipPath(on);
  // The update goes to the top group, not just to the graphic whose flag changed.
  if (CBaseGraphic* top = CBaseGraphic::GetTopGroup(graphic_)) top->Update(kClipPathUpdate, 0);
}

int CSetClipPathAction::Undo() {
  // The earlier state is not stored but taken as the opposite of on_, so the step fits only a
  // change that really switched the state.
  Apply(!on_);
  return ACTION_DONE;
}

int CSetClipPathAction::Redo() {
  Apply(on_);
  return ACTION_DONE;
}
