/*
 * Keeps the shadow record from before and after a change and writes one of them back on undo or
 * redo. Apply then works in a fixed order: the shadow graphic, the contour, the general update.
 */
#include "effects/DynShadowAction.h"

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "effects/DynShadow.h"
#include "graphics/Graphic.h"

CDynShadowAction::CDynShadowAction(CGraphic* graphic, const char* name)
    : CAction(name, __LINE__, __FILE__), graphic_(graphic) {
  // Without a blend record the default stays, and its options of 0 mean off.
  if (graphic_ && graphic_->Blender) before_ = graphic_->Blender->DynShadow;
}

void CDynShadowAction::Commit() {
  if (graphic_ && graphic_->Blender) after_ = graphic_->Blender->DynShadow;
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CDynShadowAction::GetGraphic() { return graphic_; }

void CDynShadowAction::Apply(const DynEffectSettings& settings) {
  if (!CGraphic::IsValidGraphic(graphic_) || !graphic_->Blender) return;
  graphic_->Blender->DynShadow = settings;
  // The restored record decides, so undoing a switch-on lands here and removes the shadow graphic.
  if (!settings.IsOn()) {
    UnlinkDynDependantsOfKind(graphic_, PF5_DYNSHADOW_DEP);
    graphic_->DependantLinks.pDSH = nullptr;
  } else {
    // The shadow as the record now says, and the contour that takes it in:
    // the general update leaves dynamic effects alone in this program.
    graphic_->UpdateDynamicShadow(false);
  }
  // The contour comes after the shadow because it would otherwise take in the old one.
  if (graphic_->Blender->DynContour.IsOn()) graphic_->UpdateDynamicContour(false);
  graphic_->UpdateEffects(0, 0);
}

int CDynShadowAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}

int CDynShadowAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}
