/*
 * Switches an LED tube's glow between its states before and after a command. Two private graphics
 * serve only as holders of soft-shadow settings; the kind decides whether a direction copies
 * settings back or takes the shadow away. Redo and Undo check the graphic first, and the private
 * helpers rely on that.
 */
#include "led/actions/LEDTubeAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

constexpr int kRegenNoUpdate = 128;

}  // namespace

const char* CLEDTubeAction::NameOfKind(int kind) {
  switch (kind) {
    case kLEDTubeRemove:
      return "Remove LED Tube";
    case kLEDTubeAdd:
      return "Add LED Tube";
    case kLEDTubeModify:
      return "Modify LED Tube";
    default:
      return "LED Tube";
  }
}

CLEDTubeAction::CLEDTubeAction(CGraphic* graphic, int kind)
    : CAction(NameOfKind(kind), __LINE__, __FILE__),
      before_(std::make_unique<CGraphic>()),
      after_(std::make_unique<CGraphic>()),
      graphic_(graphic),
      kind_(kind) {
  if (graphic_) before_->CopySoftShadowSettings(*graphic_);
}

CLEDTubeAction::~CLEDTubeAction() = default;

CBaseGraphic* CLEDTubeAction::GetGraphic() { return graphic_; }

void CLEDTubeAction::Commit() {
  if (graphic_) after_->CopySoftShadowSettings(*graphic_);
  AddAction(this, __LINE__, __FILE__);
}

// Settings are copied before the shadow is rebuilt, since the rebuild works on the graphic alone
// and is handed no settings.
void CLEDTubeAction::Restore(const CGraphic& settings) {
  graphic_->CopySoftShadowSettings(settings);
  graphic_->RegenerateSoftShadow();
}

void CLEDTubeAction::Remove() {
  graphic_->RemoveSoftShadow();
  // The shadow and the flag that marks the glow go together; Refresh sets the flag again.
  graphic_->Flags6 &= ~PF6_GLOW;
}

void CLEDTubeAction::Refresh() {
  // The settings the glow had when the step was made come back with it.
  Restore(*before_);
  graphic_->Flags6 |= PF6_GLOW;
}

int CLEDTubeAction::Redo() {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  // A modified glow exists both before and after, so only its settings change and the edit tool is
  // left alone.
  if (kind_ == kLEDTubeModify) {
    Restore(*after_);
    return ACTION_DONE;
  }
  ResetEditToolIfNeeded();
  if (kind_ == kLEDTubeRemove)
    Remove();
  else
    Restore(*after_);
  graphic_->RegenAndUpdate(kRegenNoUpdate);
  return ACTION_DONE;
}

int CLEDTubeAction::Undo() {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  if (kind_ == kLEDTubeModify) {
    Restore(*before_);
    return ACTION_DONE;
  }
  ResetEditToolIfNeeded();
  // The mirror of Redo: undoing a removal brings the glow back from before_, undoing an addition
  // removes it.
  if (kind_ == kLEDTubeRemove)
    Refresh();
  else
    Remove();
  graphic_->RegenAndUpdate(kRegenNoUpdate);
  return ACTION_DONE;
}
