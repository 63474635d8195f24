/*
 * Records the three ring records at construction and again in Commit, so the change must fall
 * between the two calls. Undo and Redo hand one set to Apply, which writes it back and then
 * rebuilds or removes the ring graphics. The ring graphics themselves are not held here.
 */
#include "effects/DynOutlineAction.h"

#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "effects/DynOutline.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"

namespace {

// Without a graphic or blend record the output keeps its default records, which are off.
void Copy(CGraphic* graphic, DynEffectSettings (&out)[3]) {
  if (!graphic) return;
  for (int n = 1; n <= 3; ++n)
    if (const DynEffectSettings* ring = DynOutlineRing(*graphic, n)) out[n - 1] = *ring;
}

}  // namespace

CDynOutlineAction::CDynOutlineAction(CGraphic* graphic, const char* name)
    : CAction(name, __LINE__, __FILE__), graphic_(graphic) {
  Copy(graphic_, before_);
}

void CDynOutlineAction::Commit() {
  Copy(graphic_, after_);
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CDynOutlineAction::GetGraphic() { return graphic_; }

void CDynOutlineAction::RemoveRings(CGraphic* graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !graphic || !graphic->LinkID.IsSet()) return;
  std::vector<CGraphic*> rings;
  void* position = nullptr;
  // The rings are collected first and unlinked afterwards, so the walk does not run over a list
  // that is being changed.
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g->SourceID == graphic->LinkID && (g->Flags5 & PF5_DYNOUTLINE_DEP)) rings.push_back(g);
  for (CGraphic* g : rings) editor->UnlinkPart(g);
  graphic->DependantLinks.pDO1 = graphic->DependantLinks.pDO2 = graphic->DependantLinks.pDO3 =
      nullptr;
}

void CDynOutlineAction::Apply(const DynEffectSettings (&rings)[3]) {
  // The graphic is not owned and may be gone when undo runs, so it is checked before its blend
  // record is touched.
  if (!CGraphic::IsValidGraphic(graphic_) || !graphic_->Blender) return;
  for (int n = 1; n <= 3; ++n) *DynOutlineRing(*graphic_, n) = rings[n - 1];
  // The rings as the records now say, and the contour that goes round
  // them: the general update leaves dynamic effects alone in this program.
  if (!graphic_->Blender->DynOutline.IsOn())
    RemoveRings(graphic_);
  else
    graphic_->UpdateDynamicOutline(false);
  // This has to follow the ring update; done earlier, the contour would be built round the old
  // rings.
  if (graphic_->Blender->DynContour.IsOn()) graphic_->UpdateDynamicContour(false);
  graphic_->UpdateEffects(0, 0);
}

int CDynOutlineAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}

int CDynOutlineAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}
