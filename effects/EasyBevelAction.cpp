/*
 * Snapshots a graphic's bevel settings in the constructor and again in Commit, so that Undo and
 * Redo can each hand one snapshot to the shared Apply.
 */
#include "effects/EasyBevelAction.h"

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "effects/DynShadow.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

CEasyBevelAction::CEasyBevelAction(CGraphic* graphic)
    : CAction("Easy Bevel", __LINE__, __FILE__), graphic_(graphic) {
  if (graphic_ && graphic_->Blender) before_ = graphic_->Blender->Bevel;
}

void CEasyBevelAction::Commit() {
  if (graphic_ && graphic_->Blender) after_ = graphic_->Blender->Bevel;
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CEasyBevelAction::GetGraphic() { return graphic_; }

void CEasyBevelAction::Apply(const DynEffectSettings& settings) {
  // The action holds a bare pointer, so the graphic is checked before use; without it or its
  // blender, Undo and Redo change nothing yet still answer ACTION_DONE.
  if (!CGraphic::IsValidGraphic(graphic_) || !graphic_->Blender) return;
  graphic_->Blender->Bevel = settings;
  // On, the bevel is rebuilt as the record says; back to an off state, its
  // pieces go at once.
  if (settings.IsOn())
    graphic_->UpdateEasyBevel(false);
  else
    UnlinkDynDependantsOfKind(graphic_, PF5_BEVEL_DEP);
  graphic_->UpdateAllDynamicEffects(true);
}

int CEasyBevelAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}

int CEasyBevelAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}
