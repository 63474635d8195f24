/*
 * Saves the three ring settings of the source graphic before and after a ring is deleted, and
 * writes one set back on undo or redo. The action works on two graphics: the source, which holds
 * the settings and is the one saved, and the dependant, which is the ring itself.
 */
#include "graphics/actions/DeleteDynOutlineAction.h"

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "effects/DynOutline.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/host/EditorLink.h"

namespace {

// Ring n, counted from 1, goes to slot n - 1; a ring that is not there leaves its slot unchanged.
void CopyRings(CGraphic* source, DynEffectSettings (&out)[3]) {
  if (!source) return;
  for (int n = 1; n <= 3; ++n)
    if (const DynEffectSettings* ring = DynOutlineRing(*source, n)) out[n - 1] = *ring;
}

}  // namespace

CDeleteDynOutlineAction::CDeleteDynOutlineAction(CGraphic* dependant)
    : CAction("Delete Dynamic Outline", __LINE__, __FILE__),
      source_(dependant && dependant->Blender ? dependant->Blender->DynOutline.Source : nullptr),
      dependant_(dependant) {
  // The link in the dependant's blender comes first; the effect source is looked up only when that
  // link is null.
  if (!source_) source_ = CGraphic::GetEffectSource(dependant);
  CopyRings(source_, before_);
}

void CDeleteDynOutlineAction::Commit() {
  CopyRings(source_, after_);
  SafeSaveStateToAS(source_);
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CDeleteDynOutlineAction::GetGraphic() { return source_; }

void CDeleteDynOutlineAction::CopyInto(const DynEffectSettings (&rings)[3]) {
  for (int n = 1; n <= 3; ++n)
    if (DynEffectSettings* ring = DynOutlineRing(*source_, n)) *ring = rings[n - 1];
}

int CDeleteDynOutlineAction::Undo() {
  if (!CGraphic::IsValidGraphic(source_)) return ACTION_DONE;
  CopyInto(before_);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->RelinkPart(dependant_);
  // Tested only after RelinkPart, since the deleted ring has to be back in the layout before its
  // link can be restored.
  if (CGraphic::IsValidGraphic(dependant_)) {
    dependant_->SourceID = source_->LinkID;
    if (dependant_->Blender) dependant_->Blender->DynOutline.Source = source_;
  }
  SafeSaveStateToAS(source_);
  return ACTION_DONE;
}

// Leaves the dependant and its link alone; the editor is only told of the change.
int CDeleteDynOutlineAction::Redo() {
  if (!CGraphic::IsValidGraphic(source_)) return ACTION_DONE;
  CopyInto(after_);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnGraphicsChanged(0);
  SafeSaveStateToAS(source_);
  return ACTION_DONE;
}
