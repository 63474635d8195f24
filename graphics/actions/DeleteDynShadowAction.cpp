/*
 * Saves the source's whole dynamic shadow settings at construction and at Commit, and assigns one
 * of the copies back on undo or redo. Undo also brings the shadow graphic back and ties it to the
 * source again, by ID and by pointer.
 */
#include "graphics/actions/DeleteDynShadowAction.h"

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/host/EditorLink.h"

CDeleteDynShadowAction::CDeleteDynShadowAction(CGraphic* dependant)
    : CAction("Delete Dynamic Shadow", __LINE__, __FILE__),
      source_(dependant && dependant->Blender ? dependant->Blender->DynShadow.Source : nullptr),
      dependant_(dependant) {
  if (!source_) source_ = CGraphic::GetEffectSource(dependant);
  // A source without a blender leaves the default settings in the copy.
  if (source_ && source_->Blender) before_ = source_->Blender->DynShadow;
}

void CDeleteDynShadowAction::Commit() {
  if (source_ && source_->Blender) after_ = source_->Blender->DynShadow;
  SafeSaveStateToAS(source_);
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CDeleteDynShadowAction::GetGraphic() { return source_; }

int CDeleteDynShadowAction::Undo() {
  // With no blender on the source there is nowhere to put the settings, so the shadow is not
  // relinked either.
  if (!CGraphic::IsValidGraphic(source_) || !source_->Blender) return ACTION_DONE;
  source_->Blender->DynShadow = before_;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->RelinkPart(dependant_);
  // Checked after the relinking, which is what returns the shadow to the layout.
  if (CGraphic::IsValidGraphic(dependant_)) {
    dependant_->SourceID = source_->LinkID;
    if (dependant_->Blender) dependant_->Blender->DynShadow.Source = source_;
  }
  SafeSaveStateToAS(source_);
  return ACTION_DONE;
}

// Puts back only the settings and notifies the editor, without touching the shadow graphic.
int CDeleteDynShadowAction::Redo() {
  if (!CGraphic::IsValidGraphic(source_) || !source_->Blender) return ACTION_DONE;
  source_->Blender->DynShadow = after_;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnGraphicsChanged(0);
  SafeSaveStateToAS(source_);
  return ACTION_DONE;
}
